/*
 * Starts the display layer and describes it as one adapter with one 2D driver. Init reads the
 * 16-bit layout, turns each display size into a full-screen mode of that format, and passes the
 * driver to the adapter and the adapter to the system. CreateInterface then makes an interface for
 * a given window.
 */
#include "Gfx/NGfxDX6System.h"

#include "Gfx/NGfxDX6Interface.h"
#include "Plat/PlatDisplay.h"
#include "Plat/PlatVideo.h"
#include "Sys/NSysLog.h"

bool NGfxDX6System::Init()
{
    // A second call must not add the adapter again.
    if (IsInitialised())
        return true;
    if (!PlatVideo::Start()) {
        NSysLog("NORVO: Video: Couldn't load DirectDraw.\n");
        return false;
    }
    NSysLog("NORVO: Video: Loading DirectDraw...\n");
    PlatDisplay::Layout layout;
    if (!PlatDisplay::ReadLayout(layout))
        NSysLog("NORVO: Video: RUFKIN_DISPLAY_FORMAT names no layout (565 or 555); using 565.\n");
    // A layout other than 555 ends up as 565.
    const uint32_t formatId =
        layout == PlatDisplay::Layout::rgb555 ? NGfxPixelFormat::kRgb555 : NGfxPixelFormat::kRgb565;

    // No GUID: the primary display driver. No Direct3D exists here, so the
    // adapter lists its 2D driver alone.
    auto adapter = std::make_unique<NGfxDriverList>(NGfxDriverList::kDisplayAdapter, PlatDisplay::kAdapterName,
                                                    PlatDisplay::kAdapterName, true);
    auto driver =
        std::make_unique<NGfxDriver>(PlatDisplay::kAdapterName, NGfxDriver::kPrimaryDisplay | NGfxDriver::kHardware |
                                                                    NGfxDriver::k2D | NGfxDriver::kWindowed);
    for (const PlatDisplay::Mode& size : PlatDisplay::Modes()) {
        NGfxDisplayMode mode;
        mode.width = size.width;
        mode.height = size.height;
        mode.depth = 16;
        // Two bytes a pixel without padding: a width of 640 gives 1280.
        mode.pitch = static_cast<ptrdiff_t>(size.width) * 2;
        mode.pixelFormatId = formatId;
        mode.pages = 0;
        mode.fullScreen = 1;
        mode.systemMemory = 0;
        driver->AddMode(mode);
    }
    driver->SortModes();
    // The driver is moved away here, so its modes have to be added and sorted before.
    adapter->AddDriver(std::move(driver));
    AddAdapter(std::move(adapter));
    // Set last, so an Init that could not start the display layer can be tried again.
    SetInitialised();
    return true;
}

NGfxInterface* NGfxDX6System::CreateInterface(PlatMainWindow* window)
{
    return AddInterface(new NGfxDX6Interface(this, window));
}
