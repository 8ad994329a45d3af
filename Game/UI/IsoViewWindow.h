#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "Gui/NGuiWindow.h"

class AppUi;
class World;

// The playfield: the window through which the player sees the game World
// and clicks in it. A completed left click becomes one click of the World;
// a move or a resize makes the World take the window's rectangle again; it
// carries the quick save, quick load and chat keys.
class IsoViewWindow : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(IsoViewWindow, NGuiWindow);

    // Key codes the window acts on (control characters).
    static constexpr uintptr_t kQuickSaveKey = 11;
    static constexpr uintptr_t kQuickLoadKey = 12;
    static constexpr uintptr_t kChatKey = 20;
    static constexpr int32_t kQuickSlot = -1;
    // World::ClickAt's button for the left one.
    static constexpr int32_t kLeftButton = 0;

    // Links the World this window shows (null unlinks it, before the World
    // goes) and the interface whose chat the chat key focuses (may be null).
    void SetWorld(World* world, AppUi* ui);
    World* GetWorld() const noexcept { return m_world; }

    // Draws nothing: the World draws the playfield before the interface
    // every frame, and a background of the window's own would cover it
    // wherever the window is repainted (all of it once it is shown).
    void OnEraseBkgnd(NGfxSurface* surface) override;
    void OnMove(int32_t x, int32_t y) override;
    void OnSize(uintptr_t kind, int32_t width, int32_t height) override;
    void OnChar(uintptr_t code, int32_t repeat, int32_t flags) override;
    void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y) override;
    // A release forwards a click only after a press on this window, and one
    // press gives at most one click.
    void OnLButtonUp(uintptr_t keys, int32_t x, int32_t y) override;

private:
    World* m_world = nullptr;
    AppUi* m_ui = nullptr;
    bool m_clickArmed = false;
};
