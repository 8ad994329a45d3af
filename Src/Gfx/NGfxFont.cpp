/*
 * Supplies do-nothing defaults, so a derived font overrides only what it can draw or measure.
 */
#include "Gfx/NGfxFont.h"

void NGfxFont::DrawText(NGfxSurface*, const char*, int32_t, int32_t) {}

int32_t NGfxFont::GetTextWidth(const char*)
{
    return 0;
}

int32_t NGfxFont::GetHeight()
{
    return 0;
}

void NGfxFont::GetMaxCharSize(int32_t&, int32_t&) {}
