#pragma once

#include <cstdint>

// What the program and the sprite blitter module agree on. Every blitter gets
// the run data at the first row to draw, the destination pixel, the number of
// rows and the page pitch in bytes; the clipped kinds then the destination
// pixels to skip at the start of each row and the pixels to draw per row; all
// then a table entry; the shear kinds end with the source rows per row (3)
// and the scale (1 full size, 2 half size).
namespace ImageRLE16Abi {

// Effects 0-22 in 8 groups: + 23 for 565 pixels, + 46 mirrored, + 92 half size.
inline constexpr int32_t kEffects = 23;
inline constexpr int32_t kTableSize = 8 * kEffects;
inline constexpr int32_t k565Group = 23;
inline constexpr int32_t kMirrorGroup = 46;
inline constexpr int32_t kHalfGroup = 92;

// An entry: the effect number, plus this bit for 565 pixels.
inline constexpr uint32_t kEntry565 = 0x100;
// Halves the page under the sprite's opaque pixels: the shadow layer's effect.
inline constexpr uint32_t kEffectShadow = 3;

using TableFunction = const uint32_t* (*)();
using Blit = void (*)(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, uint32_t entry);
using BlitClip = void (*)(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip, int32_t width,
                          uint32_t entry);
using ShearBlit = void (*)(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, uint32_t entry,
                           int32_t rowStep, int32_t scale);
using ShearBlitClip = void (*)(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip,
                               int32_t width, uint32_t entry, int32_t rowStep, int32_t scale);

inline constexpr const char* kTableName = "GetBlittersTable";

// By draw flags bits 0-2 (bit 0 shear, bit 1 half, bit 2 mirror).
inline constexpr const char* kBlitNames[8] = {
    "DecodeByteBlit16",     "DecodeByteShearBlit16",     "DecodeByteBlitScale16",     "DecodeByteShearBlitScale16",
    "DecodeByteBlitFlip16", "DecodeByteShearBlitFlip16", "DecodeByteBlitScaleFlip16", "DecodeByteShearBlitScaleFlip16",
};
inline constexpr const char* kBlitClipNames[8] = {
    "DecodeByteBlitClip16",           "DecodeByteShearBlitClip16",          "DecodeByteBlitClipScale16",
    "DecodeByteShearBlitClipScale16", "DecodeByteBlitClipFlip16",           "DecodeByteShearBlitClipFlip16",
    "DecodeByteBlitClipScaleFlip16",  "DecodeByteShearBlitClipScaleFlip16",
};

}  // namespace ImageRLE16Abi
