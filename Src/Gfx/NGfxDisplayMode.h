#pragma once

#include <cstddef>
#include <cstdint>

class NGfxDriver;

// A display mode: as a request (defaults below), as an entry of a driver's
// mode list, and as the mode an interface runs in. Zero width, height or
// depth asks for any.
struct NGfxDisplayMode {
    // Null: the first driver of the first adapter.
    NGfxDriver* driver = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    // Bits per pixel; 0 in a window means the desktop depth.
    uint32_t depth = 0;
    // Bytes per row, filled in listed modes.
    ptrdiff_t pitch = 0;
    uint32_t pixelFormatId = 0;
    // Front plus back pages.
    uint32_t pages = 2;
    uint8_t fullScreen = 0;
    // Pages in system memory (blit presentation).
    uint8_t systemMemory = 0;
    // Width and height are not matched (windowed use only).
    uint8_t anySize = 0;
    uint8_t depthBuffer = 1;
    uint8_t zDepth = 0;
    uint8_t stencilDepth = 0;
};
