#pragma once

#include <cstdint>
#include <vector>

class NGfxImageTE;

// Turns raw pixels with a key colour into transparency runs: runs of 1-127
// pixels, 0x80 at each row's end, nothing stored after a row's last opaque
// pixel. For placeholder sprites and for the tests' run-length fixtures.
class SampleRunEncoder {
public:
    // Rows of width pixels of pixelBytes bytes each (little-endian), pitch
    // bytes apart; pixels equal to key are transparent.
    static std::vector<uint8_t> Encode(const uint8_t* pixels, int32_t width, int32_t height, int64_t pitch,
                                       int32_t pixelBytes, uint32_t key);
    // A new run-length image of those pixels in the given format (its pixel
    // size is the format's), hot spot 0.
    static NGfxImageTE* MakeImage(const uint8_t* pixels, int32_t width, int32_t height, int64_t pitch,
                                  uint32_t formatId, uint32_t key);
};
