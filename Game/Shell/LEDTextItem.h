#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

// One on-screen text of LEDText.
struct LEDTextItem {
    // Top-left pixel of the first character.
    int32_t x = 0;
    int32_t y = 0;
    NSysString text;
    // The 16-bit pixel value written.
    uint16_t color = 0;
    // 0 marks a free slot.
    uint8_t used = 0;
    // Set: the item's rectangle is repainted by the GUI after each draw and
    // on removal, so the text is drawn anew over a fresh background.
    uint8_t repaint = 0;
    // Milliseconds of application time; 0 stays until removed.
    uint32_t timeout = 0;
    // The stopwatch's reading when the item was added with a timeout.
    uint32_t start = 0;
};
