/*
 * Works out where a movie's picture goes inside a given rectangle.
 */
#include "Gfx/NGfxMovie.h"

void NGfxMovie::FitRect(const NGfxRect& rect, int32_t mode)
{
    if (mode == kFitStretch) {
        m_destRect = rect;
        return;
    }
    if (mode != kFitTopLeft && mode != kFitCentred)
        return;
    int64_t w = GetWidth();
    int64_t h = GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const int64_t fitW = rect.Width();
    const int64_t fitH = rect.Height();
    // Shrinks to the width, then to the height, and never enlarges. A 640x480 movie in 320x200
    // becomes 320x240, then 266x200; centring adds 27 on the left.
    if (fitW < w) {
        h = fitW * h / w;
        w = fitW;
    }
    if (fitH < h) {
        w = fitH * w / h;
        h = fitH;
    }
    int64_t left = rect.left;
    int64_t top = rect.top;
    if (mode == kFitCentred) {
        left += (fitW - w) / 2;
        top += (fitH - h) / 2;
    }
    m_destRect.Set(int32_t(left), int32_t(top), int32_t(left + w), int32_t(top + h));
}
