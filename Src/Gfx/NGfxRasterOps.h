#pragma once

#include <cstddef>
#include <cstdint>

class NGfxSurface;

// The ten routines that do all pixel work on a surface, one table per depth
// and back end. Coordinates are surface pixels: the caller has applied origin,
// view and clip, and no routine clips. A negative key (bit 31 set) asks Blit
// for source colour keying; a key of 0 or more copies blocks.
struct NGfxRasterOps {
    void (*SetColor)(NGfxSurface* surface, uint32_t native);
    uint32_t (*GetPixel)(NGfxSurface* surface, int32_t x, int32_t y);
    // Combines the colour with the pixel by the surface's raster operation.
    void (*PutPixel)(NGfxSurface* surface, int32_t x, int32_t y);
    void (*FillRect)(NGfxSurface* surface, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Draws nothing when the two surfaces differ in depth.
    void (*Blit)(NGfxSurface* surface, int32_t x, int32_t y, NGfxSurface* source, int32_t sourceX, int32_t sourceY,
                 int32_t width, int32_t height, int32_t key);
    void (*HLine)(NGfxSurface* surface, int32_t x, int32_t y, int32_t length);
    void (*VLine)(NGfxSurface* surface, int32_t x, int32_t y, int32_t length);
    // Nearest-neighbour scaling between raw pixel blocks of the table's depth.
    void (*StretchBlit)(uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight,
                        ptrdiff_t destinationPitch, const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                        ptrdiff_t sourcePitch);
    // Always called through the unlocked table: they change the lock count.
    bool (*Lock)(NGfxSurface* surface);
    bool (*Unlock)(NGfxSurface* surface);
};

// Raster operations of PutPixel.
enum NGfxRasterOp : uint32_t {
    kGfxRopCopy = 0,
    kGfxRopXor = 1,
    kGfxRopOr = 2,
    kGfxRopAnd = 3,
};
