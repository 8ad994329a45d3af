#pragma once

#include <array>
#include <cstdint>

#include "Gfx/NGfxFont.h"
#include "Gfx/NGfxImage.h"
#include "Sys/NSysRef.h"

// A font cut from one strip image. Row 0 marks the glyphs: pixel (0, 0) is
// the separator colour, each glyph is a run of columns whose row-0 pixel is
// something else, and runs are parted by separator columns. Pixel (0, 1) is
// the background: when it differs from the separator it becomes the colour
// key. Glyphs take every row, the marker row included.
class NGfxBitmapFont : public NGfxFont {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxBitmapFont, NGfxFont);

    static constexpr int32_t kGlyphs = 256;
    // The glyph list of every strip the engine imports: codes 32 to 255.
    static const char* DefaultGlyphList() noexcept;

    NGfxBitmapFont() noexcept = default;
    ~NGfxBitmapFont() override = default;

    // Cuts glyphList's characters from the strip in order (null for the 224
    // codes 32 to 255). False with a log line for a compressed strip, one
    // under 2 pixels high or 1 wide, or a depth other than 8, 16, 24 or 32.
    // A list longer than the strip keeps the glyphs found.
    virtual bool Import(const char* name, NGfxImage* image, const char* glyphList);

    // Into a locked surface of the strip's depth; glyphs past the clip's
    // right edge are not drawn.
    void DrawText(NGfxSurface* surface, const char* text, int32_t x, int32_t y) override;
    // Glyph widths plus spacing between them; a missing glyph counts only
    // its spacing.
    int32_t GetTextWidth(const char* text) override;
    int32_t GetHeight() override { return m_glyphHeight; }
    void GetMaxCharSize(int32_t& width, int32_t& height) override;

    int32_t GetGlyphWidth(unsigned char c) const noexcept { return m_widths[c]; }
    int32_t GetGlyphColumn(unsigned char c) const noexcept { return m_columns[c]; }
    bool HasColorKey() const noexcept { return m_hasColorKey; }
    uint32_t GetKeyColor() const noexcept { return m_keyColor; }

private:
    // The strip's pixel, its bytes loaded one by one and masked to the depth.
    uint32_t Pixel(int32_t x, int32_t y) const noexcept;

    NSysRef<NGfxImage> m_image;
    int32_t m_maxWidth = 0;
    int32_t m_glyphHeight = 0;
    std::array<uint16_t, kGlyphs> m_widths{};
    std::array<uint16_t, kGlyphs> m_columns{};
    bool m_hasColorKey = false;
    uint32_t m_keyColor = 0;
};
