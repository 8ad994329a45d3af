#pragma once

#include <array>
#include <cstdint>

// A small built-in font of 5 x 7 pixel glyphs for placeholder labels, until
// the park has real fonts: digits, letters (lower case drawn as upper case)
// and a little punctuation; other characters show as a box.
class SamplePixelFont {
public:
    static constexpr int32_t kWidth = 5;
    static constexpr int32_t kHeight = 7;
    // Glyph width plus one column of space.
    static constexpr int32_t kAdvance = kWidth + 1;

    // The glyph's rows, top first; bit 4 is the leftmost pixel.
    static const std::array<uint8_t, kHeight>& Glyph(char c);
};
