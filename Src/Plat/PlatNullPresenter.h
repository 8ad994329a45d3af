#pragma once

#include <vector>

#include "Plat/PlatPresenter.h"

// Shows nothing: keeps a copy of the last frame (rows packed, 2 bytes per
// pixel) and counts the frames, for tests to read.
class PlatNullPresenter : public PlatPresenter {
public:
    bool Open(PlatMainWindow* window, int32_t width, int32_t height, PlatDisplay::Layout layout) override;
    bool Present(const uint8_t* pixels, ptrdiff_t pitch) override;

    int32_t Width() const noexcept { return m_width; }
    int32_t Height() const noexcept { return m_height; }
    PlatDisplay::Layout Layout() const noexcept { return m_layout; }
    int32_t FrameCount() const noexcept { return m_frames; }
    const std::vector<uint8_t>& LastFrame() const noexcept { return m_frame; }
    // The 16-bit pixel at (x, y) of the last frame; 0 outside it.
    uint16_t PixelAt(int32_t x, int32_t y) const noexcept;

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    PlatDisplay::Layout m_layout = PlatDisplay::Layout::rgb565;
    int32_t m_frames = 0;
    std::vector<uint8_t> m_frame;
};
