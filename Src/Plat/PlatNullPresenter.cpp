/*
 * Keeps each presented frame in a packed buffer that Open sizes, so Open must succeed before
 * Present accepts anything.
 */
#include "Plat/PlatNullPresenter.h"

#include <cstring>

bool PlatNullPresenter::Open(PlatMainWindow*, int32_t width, int32_t height, PlatDisplay::Layout layout)
{
    if (width <= 0 || height <= 0)
        return false;
    m_width = width;
    m_height = height;
    m_layout = layout;
    m_frame.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 2, 0);
    return true;
}

bool PlatNullPresenter::Present(const uint8_t* pixels, ptrdiff_t pitch)
{
    if (!pixels || m_frame.empty())
        return false;
    const size_t rowBytes = static_cast<size_t>(m_width) * 2;
    // Rows are copied one by one because the source pitch may differ from the packed row size.
    for (int32_t y = 0; y < m_height; ++y)
        std::memcpy(m_frame.data() + y * rowBytes, pixels + y * pitch, rowBytes);
    ++m_frames;
    return true;
}

uint16_t PlatNullPresenter::PixelAt(int32_t x, int32_t y) const noexcept
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // At width 640, pixel (3, 2) starts at byte (2 * 640 + 3) * 2 = 2566, low byte first.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 2;
    return static_cast<uint16_t>(m_frame[at] | m_frame[at + 1] << 8);
}
