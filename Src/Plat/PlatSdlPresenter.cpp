/*
 * Shows 16-bit frames by copying them into a streaming texture and drawing that through the
 * window's renderer. Open builds both and must succeed before Present does anything; a failed Open
 * leaves the presenter closed. Present uploads, draws and shows a frame, and ReadBack draws the
 * same texture again to fetch its pixels.
 */
#include "Plat/PlatSdlPresenter.h"

#include <cstdint>

#include <SDL.h>

#include "Plat/PlatInputFeed.h"
#include "Plat/PlatMainWindow.h"

PlatSdlPresenter::~PlatSdlPresenter()
{
    Close();
}

void PlatSdlPresenter::Close()
{
    // The texture goes first, because destroying a renderer frees its textures too and would leave
    // this pointer dangling.
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    m_texture = nullptr;
    m_renderer = nullptr;
    m_hasFrame = false;
}

bool PlatSdlPresenter::Open(PlatMainWindow* window, int32_t width, int32_t height, PlatDisplay::Layout layout)
{
    Close();
    if (!window || !window->Handle() || width <= 0 || height <= 0)
        return false;
    // A window keeps one renderer: a new mode replaces the old one.
    if (SDL_Renderer* old = SDL_GetRenderer(window->Handle()))
        SDL_DestroyRenderer(old);
    // Vsync is tried first; the software renderer is the fallback when no such renderer can be
    // made.
    m_renderer = SDL_CreateRenderer(window->Handle(), -1, SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(window->Handle(), -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer)
        return false;
    m_format = layout == PlatDisplay::Layout::rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    m_texture = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_texture || SDL_RenderSetLogicalSize(m_renderer, width, height) != 0) {
        Close();
        return false;
    }
    m_width = width;
    m_height = height;
    // Mouse positions arrive in the page's coordinates once SDL scales the page.
    PlatInputFeed::Get().SetLogicalSize(width, height);
    return true;
}

bool PlatSdlPresenter::Draw()
{
    // The clear paints the whole target black, which leaves the bars around a page whose aspect
    // differs from the window's.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    return SDL_RenderClear(m_renderer) == 0 && SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr) == 0;
}

bool PlatSdlPresenter::Present(const uint8_t* pixels, ptrdiff_t pitch)
{
    // SDL takes the pitch as an int, so a larger one is refused before the cast.
    if (!m_texture || !pixels || pitch <= 0 || pitch > INT32_MAX)
        return false;
    if (SDL_UpdateTexture(m_texture, nullptr, pixels, static_cast<int>(pitch)) != 0 || !Draw())
        return false;
    SDL_RenderPresent(m_renderer);
    m_hasFrame = true;
    return true;
}

bool PlatSdlPresenter::ReadBack(std::vector<uint8_t>& out)
{
    // Drawn anew because SDL does not keep the back buffer's contents after a present.
    if (!m_hasFrame || !Draw())
        return false;
    // A frame of 640 by 480 takes 614400 bytes in rows of 1280. The buffer is already resized and
    // zeroed when a later step fails.
    out.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 2, 0);
    // The viewport at a scale of 1: a window of the frame's size.
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight) != 0 || outputWidth != m_width ||
        outputHeight != m_height)
        return false;
    return SDL_RenderReadPixels(m_renderer, nullptr, m_format, out.data(), m_width * 2) == 0;
}
