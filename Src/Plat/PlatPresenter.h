#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "Plat/PlatDisplay.h"

class PlatMainWindow;

// Shows finished 16-bit frames of one size in the main window. The display
// back end owns one per mode and makes it through the replaceable factory:
// SDL's by default, a null one in tests. Main thread only.
class PlatPresenter {
public:
    using Factory = std::function<std::unique_ptr<PlatPresenter>()>;

    virtual ~PlatPresenter() = default;

    // Frames of width x height pixels in the layout, shown in the window
    // (which may be null for presenters that show nothing). False on failure.
    virtual bool Open(PlatMainWindow* window, int32_t width, int32_t height, PlatDisplay::Layout layout) = 0;
    // Shows one frame: height rows of width 16-bit pixels, pitch bytes apart.
    virtual bool Present(const uint8_t* pixels, ptrdiff_t pitch) = 0;

    // A new presenter from the current factory.
    static std::unique_ptr<PlatPresenter> Create();
    // Replaces the factory and returns the one replaced; an empty factory
    // restores SDL's.
    static Factory SetFactory(Factory factory);
};
