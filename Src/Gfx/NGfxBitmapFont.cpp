/*
 * Cuts a strip image into per-character tables once, then draws and measures text from them.
 * Import scans row 0 and fills m_columns and m_widths, both indexed by the unsigned character
 * code. DrawText and GetTextWidth only read these tables, so a code the strip did not supply has
 * width 0 and is not drawn.
 */
#include "Gfx/NGfxBitmapFont.h"

#include <algorithm>

#include "Gfx/NGfxSurface.h"
#include "Sys/NSysLog.h"

namespace {

const char* MakeDefaultGlyphList() noexcept
{
    // Static storage starts zeroed, so list[224] stays 0 and ends the string; the last code
    // written is 32 + 223 = 255.
    static char list[225];
    for (int i = 0; i < 224; ++i)
        list[i] = char(32 + i);
    return list;
}

}  // namespace

const char* NGfxBitmapFont::DefaultGlyphList() noexcept
{
    static const char* list = MakeDefaultGlyphList();
    return list;
}

uint32_t NGfxBitmapFont::Pixel(int32_t x, int32_t y) const noexcept
{
    const NGfxImage& image = *m_image;
    const int32_t bytes = image.GetBytesPerPixel();
    // No bounds check here: the caller keeps x and y inside the image.
    const uint8_t* p = image.GetPixels() + size_t(y) * image.GetDesc().pitch + size_t(x) * size_t(bytes);
    uint32_t value = 0;
    // The lowest byte comes first: bytes 0x34, 0x12 of a 16-bit pixel give 0x1234.
    for (int32_t i = 0; i < bytes; ++i)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

bool NGfxBitmapFont::Import(const char* name, NGfxImage* image, const char* glyphList)
{
    if (!image->GetDesc().IsRaw()) {
        NSysLog("NGfxBitmapFont::Import(): Font %s: Image not uncompressed.\n", name);
        return false;
    }
    const uint32_t bits = image->GetPixelFormat().bitsPerPixel;
    // Row 0 and pixel (0, 1) must exist, and pixels are read whole bytes.
    if (image->GetWidth() < 1 || image->GetHeight() < 2 || !image->GetPixels() ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        NSysLog("NGfxBitmapFont::Import(): Font %s: Strip must be at least 1 x 2 pixels of 8, 16, 24 or 32 bits.\n",
                name);
        return false;
    }
    // Nothing is changed before the checks have passed, so a refused strip leaves the earlier font
    // in place. The tables are cleared so that no glyph of an earlier strip survives.
    m_name = name;
    m_image.Reset(image);
    m_widths.fill(0);
    m_columns.fill(0);

    const uint32_t separator = Pixel(0, 0);
    m_keyColor = Pixel(0, 1);
    m_hasColorKey = m_keyColor != separator;
    m_maxWidth = 0;
    m_glyphHeight = image->GetHeight();

    const int32_t width = image->GetWidth();
    // Column 0 is a separator, so glyphs start at 1. With row 0 as S x x S x S and the list "AB",
    // A gets column 1 and width 2, B column 4 and width 1.
    int32_t x = 1;
    for (const char* c = glyphList ? glyphList : DefaultGlyphList(); *c && x < width; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        m_columns[code] = uint16_t(x);
        while (Pixel(x, 0) != separator) {
            // A glyph gets its width only at a closing separator; one that runs into the right
            // edge keeps width 0.
            if (++x >= width) {
                NSysLog("NGfxBitmapFont: Import: Ran out of pixels to import\n");
                m_spacing = 0;
                return true;
            }
        }
        m_widths[code] = uint16_t(x - m_columns[code]);
        m_maxWidth = std::max<int32_t>(m_maxWidth, m_widths[code]);
        while (x < width && Pixel(x, 0) == separator)
            ++x;
    }
    m_spacing = 0;
    return true;
}

void NGfxBitmapFont::DrawText(NGfxSurface* surface, const char* text, int32_t x, int32_t y)
{
    if (!m_image)
        return;
    const NGfxRect& clip = surface->GetClipRect();
    if (y + m_glyphHeight < clip.top || y >= clip.bottom)
        return;
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    // Glyphs wholly left of the clip only move x on, without a draw call.
    for (; *c && x + m_widths[*c] + m_spacing < clip.left; ++c)
        x += m_widths[*c] + m_spacing;
    const uint32_t flags = m_hasColorKey ? NGfxImage::kColorKey : 0;
    for (; *c && x < clip.right; ++c) {
        const int32_t width = m_widths[*c];
        if (width == 0)
            continue;
        m_image->Draw(surface, x, y, width, m_glyphHeight, m_columns[*c], 0, flags, m_hasColorKey ? m_keyColor : 0);
        x += width + m_spacing;
    }
}

int32_t NGfxBitmapFont::GetTextWidth(const char* text)
{
    int32_t width = 0;
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    if (!*c)
        return 0;
    // Spacing is added after each glyph and taken off once at the end: widths 5 and 7 with spacing
    // 1 give 6 + 8 - 1 = 13.
    for (; *c; ++c)
        width += m_widths[*c] + m_spacing;
    return width - m_spacing;
}

void NGfxBitmapFont::GetMaxCharSize(int32_t& width, int32_t& height)
{
    width = m_maxWidth;
    height = m_glyphHeight;
}
