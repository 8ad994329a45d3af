#pragma once

#include <cstdint>

#include "Gfx/NGfxRect.h"
#include "Sys/NSysCursorSeam.h"
#include "Sys/NSysObject.h"

class NGfxElement;
class NGfxInterface;
class NGfxSurface;

// The pointer the engine draws itself: any element, placed by its hot spot at
// the position, drawn onto the primary between frames and onto the back page
// while a frame is presented. Each of two records keeps what the pointer
// covered on its surface, so that the next draw can put it back. The picture
// is composed over the saved background in a work surface and reaches the
// target in one blit, so the target never shows a half-drawn pointer.
//
// No lock of its own: every call comes under the application lock, from the
// main thread or the mouse's input thread. The element belongs to the caller.
class NGfxCursor : public NSysObject, public NSysCursorSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxCursor, NSysObject);

    // Where Draw puts the pointer.
    enum Target : int32_t {
        kPrimary = 0,
        kFrontPage = 1,  // the page at the interface's front index
        kBackPage = 2,   // the page at its back index
    };

    NGfxCursor() noexcept = default;
    ~NGfxCursor() override;
    NGfxCursor(const NGfxCursor&) = delete;
    NGfxCursor& operator=(const NGfxCursor&) = delete;

    // Releases the surfaces, draws through videoInterface from now on and
    // rebuilds for the current element.
    void SetInterface(NGfxInterface* videoInterface);
    void SetHotSpot(int32_t x, int32_t y) noexcept;
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // flags: kRestore, kSave, kDraw; record 0 or 1. Nothing for another
    // target or record, or without the target's surface.
    void Draw(Target target, uint32_t flags, int32_t record);

    // The frame's seam. Draw's target is the primary, the front or the back
    // page of the interface; any other surface is drawn on by nothing.
    void Bind(NSysObject* videoInterface) override;
    void ClearImage() override;
    void ReleaseSurfaces() override;
    void Rebuild() override;
    // False without an interface, or when the surfaces cannot be made (no
    // mode yet: Rebuild after the mode makes them). Null, or an object that
    // is not an element, hides the cursor. The bounds follow the interface's
    // current mode.
    bool SetImage(NSysObject* element) override;
    NSysObject* GetImage() const override;
    void SetPosition(int32_t x, int32_t y) override;
    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsVisible() const override { return m_visible; }
    void Draw(NSysObject* target, uint32_t flags, int32_t record) override;
    void InvalidatePage(int32_t record) override;
    void CopyPage(int32_t from, int32_t to) override;

private:
    // What lies under the pointer on one surface: the background surface's
    // source part belongs at saved (target coordinates).
    struct Record {
        NGfxSurface* background = nullptr;
        NGfxRect saved;
        NGfxRect source;
        bool valid = false;
    };

    NGfxSurface* MakeSurface(int32_t width, int32_t height) const;
    NGfxSurface* TargetSurface(Target target) const;
    void SetBoundsFromMode();
    // Composes the pointer at (x, y) of the work surface and copies the work
    // surface's part to the target at (at.left, at.top).
    void DrawPointer(NGfxSurface* target, int32_t x, int32_t y, const NGfxRect& at, const NGfxRect& part);
    // The union of the old and new places, built in the work surface from
    // the saved background and the target around it, in one blit.
    void DrawSmallMove(NGfxSurface* target, uint32_t flags, Record& record, const NGfxRect& place, const NGfxRect& part,
                       int32_t x, int32_t y);

    bool m_visible = false;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_hotX = 0;
    int32_t m_hotY = 0;
    NGfxRect m_bounds;
    NGfxInterface* m_interface = nullptr;
    NGfxElement* m_element = nullptr;
    NGfxSurface* m_work = nullptr;
    Record m_records[2];
};
