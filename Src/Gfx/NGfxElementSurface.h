#pragma once

#include <cstdint>

#include "Gfx/NGfxElement.h"

// A surface blitted whole by the draw mode. Made by code only: a template
// cannot name a surface, so Import refuses.
class NGfxElementSurface : public NGfxElement {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxElementSurface, NGfxElement);

    NGfxElementSurface() noexcept = default;
    ~NGfxElementSurface() override;

    bool Import(const NSysScriptValue* parameters) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;

    // An owned previous surface is destroyed.
    void SetSurface(NGfxSurface* surface, bool owns);
    NGfxSurface* GetSurface() const noexcept { return m_surface; }
    // The key argument of the blit.
    void SetKeyFlags(int32_t flags) noexcept { m_keyFlags = flags; }
    // Set: the source is locked for the blit. Clear: a locked target is
    // unlocked for it instead.
    void SetLockSource(bool lock) noexcept { m_lockSource = lock; }

private:
    NGfxSurface* m_surface = nullptr;
    int32_t m_keyFlags = 0;
    bool m_owns = false;
    bool m_lockSource = true;
};
