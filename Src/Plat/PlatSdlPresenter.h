#pragma once

#include <vector>

#include "Plat/PlatPresenter.h"

struct SDL_Renderer;
struct SDL_Texture;

// Shows frames through an SDL renderer with vsync (SDL picks the software
// one under the dummy driver): a streaming texture of the frame's size and
// layout, scaled to the window with its aspect kept (black bars).
class PlatSdlPresenter : public PlatPresenter {
public:
    PlatSdlPresenter() = default;
    PlatSdlPresenter(const PlatSdlPresenter&) = delete;
    PlatSdlPresenter& operator=(const PlatSdlPresenter&) = delete;
    ~PlatSdlPresenter() override;

    bool Open(PlatMainWindow* window, int32_t width, int32_t height, PlatDisplay::Layout layout) override;
    bool Present(const uint8_t* pixels, ptrdiff_t pitch) override;

    // What the renderer shows of the last frame, read back in the frame's
    // layout (rows packed, 2 bytes per pixel); false without a frame.
    bool ReadBack(std::vector<uint8_t>& out);

private:
    void Close();
    bool Draw();

    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_format = 0;
    bool m_hasFrame = false;
};
