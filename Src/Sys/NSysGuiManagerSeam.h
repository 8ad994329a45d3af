#pragma once

#include <cstddef>

#include "Plat/PlatRect.h"

// The GUI window manager as the application frame sees it: one per process,
// made at start-up unless the program made it first, deleted by the exit.
// Its process-wide pointer lives here, below the GUI library.
class NSysGuiManagerSeam {
public:
    virtual ~NSysGuiManagerSeam() = default;

    // The screen the GUI covers, after each mode change.
    virtual void SetScreenRect(const PlatRect&) {}
    virtual PlatRect GetScreenRect() const { return {}; }
    // Adds to what the next frame repaints.
    virtual void AddDirty(const PlatRect&) {}
    // Set when the next frame repaints everything: no page repair then.
    virtual bool IsFullRedraw() const { return true; }
    // What the last frame painted, as rectangles.
    virtual size_t GetPaintedRectCount() { return 0; }
    virtual PlatRect GetPaintedRect(size_t) { return {}; }

    static NSysGuiManagerSeam* GetCurrent() noexcept { return s_current; }
    static void SetCurrent(NSysGuiManagerSeam* manager) noexcept { s_current = manager; }

private:
    static inline NSysGuiManagerSeam* s_current = nullptr;
};
