#pragma once

#include <cstdint>
#include <vector>

#include "Gfx/NGfxImageTE.h"

// Run-length sprites for tests: W x H 16-bit pixels, 0 transparent, made as
// the given run-length class with hot spot and full width.
struct SpriteSpec {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t formatId = 0;
    uint16_t hotSpotX = 0;
    uint16_t hotSpotY = 0;
    uint16_t fullWidth = 0;
};

// Fills image with runs of the pixels (row after row); false when it cannot be made.
bool MakeSprite(NGfxImageTE& image, const std::vector<uint16_t>& pixels, const SpriteSpec& spec);

// A pattern with transparent holes and no two neighbours alike.
std::vector<uint16_t> PatternPixels(int32_t width, int32_t height);
