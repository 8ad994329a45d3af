/*
 * Draws loading progress directly on the visible page. Begin hides the cursor and loads the bar's
 * picture, each Progress call copies only the columns uncovered since the last one, and End
 * destroys the picture and shows the cursor again. The background waits for the first Progress
 * call. The width already drawn links one call to the next.
 */
#include "Shell/LoadBar.h"

#include <algorithm>

#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxInterface.h"
#include "Gfx/NGfxRect.h"
#include "Gfx/NGfxSurface.h"
#include "Gfx/NGfxSurfaceDesc.h"

LoadBar::~LoadBar()
{
    Release();
}

int32_t LoadBar::FilledWidth(int32_t done, int32_t total, int32_t width) noexcept
{
    if (total <= 0 || width <= 0)
        return 0;
    // The product is taken before the quotient, in 64 bits: a quotient of
    // the steps first is always 0.
    const int64_t steps = std::clamp<int64_t>(done, 0, int64_t(total) - 1);
    // With 10 steps and a bar of 640 pixels, step 5 shows 320 pixels.
    return static_cast<int32_t>(steps * width / total);
}

void LoadBar::Begin()
{
    m_host.ShowCursor(false);
    m_drawnWidth = 0;
    m_backgroundDrawn = false;
    // A second Begin without an End must not leak the earlier surface.
    if (m_bar)
        m_bar->Destroy();
    m_bar = LoadPicture(kBarImage);
}

// The image is needed only while it is copied, so it goes back to the factory here. The surface
// belongs to the caller, who must call Destroy on it.
NGfxSurface* LoadBar::LoadPicture(const char* name)
{
    NGfxFactory* factory = NGfxFactory::Get();
    NGfxInterface* video = m_host.GetVideoInterface();
    NGfxImage* image = factory && video ? factory->LoadImage(name, nullptr) : nullptr;
    if (!image)
        return nullptr;
    const NGfxImageDesc& size = image->GetDesc();
    NGfxSurface* surface = video->CreateSurface(NGfxSurfaceDesc(
        static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height), video->GetPixelFormatId()));
    if (surface && surface->Lock()) {
        image->Draw(surface, 0, 0, -1, -1, 0, 0, 0, 0);
        surface->Unlock();
    }
    factory->Release(image);
    return surface;
}

void LoadBar::DrawBackground()
{
    // Set before loading, so a missing picture is looked for once per Begin and not at every step.
    m_backgroundDrawn = true;
    NGfxSurface* background = LoadPicture(kBackgroundImage);
    if (!background)
        return;
    const NGfxSurfaceDesc& desc = background->GetDesc();
    const NGfxRect all{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
    // The primary page is the window's client area, so its top-left is the
    // client's in every mode.
    if (background->Lock()) {
        // Both pages get the picture, so it stays on screen if they are flipped during the load.
        for (NGfxSurface* page : {m_host.GetPrimaryPage(), m_host.GetBackPage()}) {
            if (page && page->Lock()) {
                page->Blit(0, 0, background, all, 0);
                page->Unlock();
            }
        }
        background->Unlock();
    }
    background->Destroy();
}

void LoadBar::Progress(int32_t done, int32_t total)
{
    if (done % kPumpEvery == 0)
        m_host.PumpWindowMessages();
    // Step 0 starts the bar over, so the next step copies from column 0 again.
    if (done == 0)
        m_drawnWidth = 0;
    if (!m_backgroundDrawn)
        DrawBackground();
    if (!m_bar)
        return;
    const int32_t width = FilledWidth(done, total, static_cast<int32_t>(m_bar->GetDesc().width));
    if (width == m_drawnWidth)
        return;
    NGfxSurface* primary = m_host.GetPrimaryPage();
    // The picture and the page are both locked for the copy. A width that shrinks paints nothing
    // and only moves the starting column back.
    if (width > m_drawnWidth && primary && m_bar->Lock()) {
        if (primary->Lock()) {
            const NGfxRect columns{m_drawnWidth, 0, width, static_cast<int32_t>(m_bar->GetDesc().height)};
            primary->Blit(kBarX + m_drawnWidth, kBarY, m_bar, columns, 0);
            primary->Unlock();
        }
        m_bar->Unlock();
    }
    m_drawnWidth = width;
}

void LoadBar::End()
{
    Release();
    m_host.ShowCursor(true);
}

void LoadBar::Release()
{
    if (m_bar) {
        m_bar->Destroy();
        m_bar = nullptr;
    }
}
