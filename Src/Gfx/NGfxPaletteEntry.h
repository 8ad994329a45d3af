#pragma once

#include <cstdint>

// One palette entry in the Win32 layout.
struct NGfxPaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;

    bool operator==(const NGfxPaletteEntry&) const = default;
};
