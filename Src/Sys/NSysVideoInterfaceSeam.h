#pragma once

#include <cstdint>

class NSysObject;
struct NGfxDisplayMode;

// What the application frame needs of the video interface of its window:
// the mode's facts, setting a mode, the back page of each frame, the flip
// with the page repair, the palette and the primary drawn between flips.
// The graphics interface implements it; the frame never reads a mode.
class NSysVideoInterfaceSeam {
public:
    virtual ~NSysVideoInterfaceSeam() = default;

    // Mode facts; all 0 or false without a mode.
    virtual bool HasMode() const = 0;
    virtual uint32_t GetModeWidth() const = 0;
    virtual uint32_t GetModeHeight() const = 0;
    virtual uint32_t GetModeBits() const = 0;
    virtual bool IsModeFullScreen() const = 0;
    virtual bool IsModeSystemMemory() const = 0;
    virtual uint32_t GetPixelFormatId() const = 0;
    // Pages held and whether each flip advances them.
    virtual uint32_t GetPagesHeld() const = 0;
    virtual bool CyclesPages() const = 0;

    // Whether a request asks for full screen.
    virtual bool RequestsFullScreen(const NGfxDisplayMode& request) const = 0;
    // 0 or the back end's negative failure code.
    virtual int32_t SetMode(const NGfxDisplayMode& request) = 0;
    // The current mode again, with the full-screen flag given.
    virtual int32_t SetCurrentMode(bool fullScreen) = 0;

    // The back page: lock once (false when it cannot be locked, or without
    // a mode), unlock once, and unlock fully with origin, view and clip back
    // to the whole page.
    virtual bool LockBackPage() = 0;
    virtual void UnlockBackPage() = 0;
    virtual void ResetBackPage() = 0;
    virtual void RestoreLostSurfaces() = 0;
    // Presents the back page; it becomes the front page.
    virtual void Flip() = 0;
    // Copies a rectangle of the front page into the back page in place.
    virtual void CopyFrontToBack(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

    // Entries of red, green, blue, flags to the primary and pages of an
    // 8-bit mode.
    virtual void SetPaletteEntries(const uint8_t (*entries)[4], uint32_t count) = 0;

    // The surfaces the cursor draws on; null without a mode.
    virtual NSysObject* GetPrimarySurface() const = 0;
    virtual NSysObject* GetBackPageSurface() const = 0;
    virtual NSysObject* GetFrontPageSurface() const = 0;

    // The primary drawn on between flips; presenting it clears the mark.
    virtual bool IsPrimaryDirty() const = 0;
    virtual void PresentPrimary() = 0;
    // Fills the primary black and presents it (a window repaint).
    virtual void PaintPrimaryBlack() = 0;
};
