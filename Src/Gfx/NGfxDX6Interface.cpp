/*
 * Sets a display mode and shows frames through a PlatPresenter, which brings the primary's memory
 * to the window. SetMode finds a matching mode, tears down the earlier one, then builds the
 * primary, the presenter and the pages in that order; a failure from the display switch onwards
 * goes through Fail. Each Flip copies the back page to the primary and presents it. Without a
 * primary or a back page, Flip does nothing.
 */
#include "Gfx/NGfxDX6Interface.h"

#include <algorithm>

#include "Gfx/NGfxDX6Surface.h"
#include "Gfx/NGfxDX6System.h"
#include "Plat/PlatDisplay.h"
#include "Plat/PlatMainWindow.h"
#include "Plat/PlatPresenter.h"
#include "Sys/NSysLog.h"

NGfxDX6Interface::NGfxDX6Interface(NGfxDX6System* system, PlatMainWindow* window) : NGfxInterface(system, window) {}

NGfxDX6Interface::~NGfxDX6Interface()
{
    // An exception leaving a destructor would end the program, so it is caught and logged here.
    try {
        NGfxDX6Interface::Close();
    } catch (...) {
        NSysLog("NORVO: Video: closing the display interface failed\n");
    }
}

// Leaves full screen while the window still exists, then drops the presenter before the base class
// closes the rest.
bool NGfxDX6Interface::Close()
{
    if (m_window && m_window->Exists() && m_window->IsFullScreen())
        m_window->SetFullScreen(false);
    m_presenter.reset();
    return NGfxInterface::Close();
}

// The static cast relies on SetMode, which stores an NGfxDX6Surface in m_primary.
NGfxDX6Surface* NGfxDX6Interface::Primary() const noexcept
{
    return static_cast<NGfxDX6Surface*>(m_primary);
}

// Undoes a half-built mode and hands the code back, so that SetMode can fail in a single return
// statement.
int32_t NGfxDX6Interface::Fail(int32_t code)
{
    NGfxInterface::Close();
    m_presenter.reset();
    return code;
}

int32_t NGfxDX6Interface::SetMode(const NGfxDisplayMode& given)
{
    NGfxDisplayMode request = given;
    if (!request.driver)
        request.driver = m_system->GetDefaultDriver();
    m_driver = request.driver;
    if (request.fullScreen && request.anySize) {
        NSysLog("NORVO: Video: Can't set any size width and height when fullscreen.\n");
        return kNoMode;
    }
    const uint32_t desktopDepth = PlatDisplay::DesktopDepth();
    // In a window, depth 0 means the desktop's depth; for full screen the 0 goes on to FindModes
    // as it is.
    if (request.depth == 0 && !request.fullScreen)
        request.depth = desktopDepth;
    NSysLog("NORVO: Video: Matching video mode %ux%ux%u (%s)... ", request.width, request.height, request.depth,
            request.fullScreen ? "fullscreen" : "windowed");
    std::vector<NGfxDisplayMode*> matches;
    if (m_driver)
        m_driver->FindModes(&request, matches, desktopDepth);
    // Up to this return the previous mode's surfaces and presenter are untouched; the teardown
    // starts only once a match is known.
    if (matches.empty()) {
        NSysLog("not found!\n");
        return kNoMode;
    }
    NSysLog("found!\n");

    // One driver exists, so a new mode always keeps the display and rebuilds
    // the surfaces.
    if (m_driver)
        m_driver->TextureFormats().clear();
    NGfxInterface::Close();
    m_presenter.reset();

    // The first match wins and is copied, then the caller's own choices are laid over it. With
    // anySize the requested size also replaces the matched one.
    m_mode = *matches.front();
    m_mode.pages = request.pages;
    m_mode.fullScreen = request.fullScreen;
    m_mode.anySize = request.anySize;
    m_mode.depthBuffer = request.depthBuffer;
    m_mode.zDepth = request.zDepth;
    m_mode.stencilDepth = request.stencilDepth;
    if (request.anySize) {
        m_mode.width = request.width;
        m_mode.height = request.height;
    }
    // Must come before GetPixelFormat and the surface descriptions below, which read the format
    // back.
    SetPixelFormatId(m_mode.pixelFormatId);
    // Pages always live in system memory here; the flag says so.
    m_mode.systemMemory = 1;
    NSysLog("NORVO: Video: Requesting %s memory for surfaces.\n", "system");

    const uint32_t bits = GetPixelFormat().bitsPerPixel;
    // A windowed picture has to share the desktop's depth. A plain return is enough here, since
    // nothing has been built since the teardown.
    if (!request.fullScreen && desktopDepth != bits) {
        NSysLog("NORVO: Video: The requested color depth %u and the desktop depth %u are different.\n", bits,
                desktopDepth);
        NSysLog("NORVO: Video: The video mode cannot be set.\n");
        return kDepthDiffers;
    }
    const bool haveWindow = m_window && m_window->Exists();
    // Full screen needs a window and a successful switch. Windowed mode switches only a window
    // that is full screen now, and passes without a window.
    if (request.fullScreen ? !haveWindow || !m_window->SetFullScreen(true)
                           : haveWindow && m_window->IsFullScreen() && !m_window->SetFullScreen(false)) {
        NSysLog("NORVO: Video: Unable to set display mode.\n");
        return Fail(kDisplayMode);
    }

    // The primary is the window's own picture, shown by the presenter.
    auto* primary = new NGfxDX6Surface(this);
    m_primary = primary;
    // Only 555 and 565 are told apart; a format other than 555 is presented as 565.
    PlatDisplay::Layout layout =
        GetPixelFormatId() == NGfxPixelFormat::kRgb555 ? PlatDisplay::Layout::rgb555 : PlatDisplay::Layout::rgb565;
    NGfxSurfaceDesc primaryDesc(m_mode.width, m_mode.height, GetPixelFormatId());
    primaryDesc.caps = NGfxSurfaceDesc::kCapsPrimarySurface;
    m_presenter = PlatPresenter::Create();
    // The order matters: the primary is created first, and the presenter is tested for null before
    // Open is called on it.
    if (!primary->Create(primaryDesc) || !m_presenter ||
        !m_presenter->Open(m_window, static_cast<int32_t>(m_mode.width), static_cast<int32_t>(m_mode.height), layout)) {
        NSysLog("NORVO: Video: Couldn't create primary surface.\n");
        return Fail(kNoPrimary);
    }

    for (uint32_t index = 0; index < m_mode.pages; ++index) {
        NGfxSurfaceDesc pageDesc(m_mode.width, m_mode.height, GetPixelFormatId());
        pageDesc.caps = NGfxSurfaceDesc::kCapsOffScreenPlain | NGfxSurfaceDesc::kCapsSystemMemory;
        // m_failPages forces the failure path below without trying to make a page.
        NGfxSurface* page = m_failPages ? nullptr : CreateSurface(pageDesc);
        if (!page) {
            // Every frame draws into the pages: a mode without them is none.
            NSysLog("NORVO: Video: Couldn't create page surface.\n");
            return Fail(kNoPage);
        }
        // CreateSurface has put the page on the list of tracked surfaces; from here on m_pages
        // keeps it instead.
        UntrackSurface(page);
        m_pages.push_back(page);
    }
    m_frontPage = 0;
    // With two or more pages, page 0 is the front and page 1 the back; a single page serves as
    // both.
    m_backPage = m_pages.size() >= 2 ? 1 : 0;
    LogVideoMemory();
    return 0;
}

void NGfxDX6Interface::Flip()
{
    NGfxSurface* back = GetBackPage();
    NGfxDX6Surface* primary = Primary();
    if (!back || !primary)
        return;
    // A lost surface costs this frame: the surfaces are restored, and nothing is copied or
    // presented until the next call.
    if (primary->IsLost() || back->IsLost()) {
        RestoreLostSurfaces();
        return;
    }
    // The whole page in surface pixels, whatever origin or clip it was left with.
    primary->GetUnlockedOps()->Blit(primary, 0, 0, back, 0, 0, std::min(back->GetWidth(), primary->GetWidth()),
                                    std::min(back->GetHeight(), primary->GetHeight()), 0);
    PresentPrimary();
    // The pages change roles only after the back page has been copied and shown.
    if (IsPageCycling())
        AdvancePages();
}

bool NGfxDX6Interface::IsPrimaryDirty() const
{
    return Primary() && Primary()->IsDirty();
}

void NGfxDX6Interface::PresentPrimary()
{
    NGfxDX6Surface* primary = Primary();
    if (!primary || !m_presenter || !primary->GetMemory())
        return;
    // The whole primary is presented, not just the changed area, so the dirty mark can be cleared
    // as one.
    primary->ClearDirty();
    m_presenter->Present(primary->GetMemory(), primary->GetMemoryPitch());
}

// Returns null when the surface cannot be made, after deleting the failed object; only a surface
// that was created gets tracked.
NGfxSurface* NGfxDX6Interface::CreateSurface(const NGfxSurfaceDesc& desc)
{
    auto* surface = new NGfxDX6Surface(this);
    if (!surface->Create(desc)) {
        delete surface;
        return nullptr;
    }
    TrackSurface(surface);
    return surface;
}
