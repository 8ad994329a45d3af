/*
 * Checks the blending of run-coded 16-bit pixels against a slow reference that works on one
 * channel at a time. Row codes a list of pixels at one level, CheckLevels blends it over a fresh
 * page, and each pixel is compared with what Reference gives. Two fixed cases with results worked
 * out by hand stand beside this, one of them for the clipped variant.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Gfx/NGfxAlphaBlend.h"

namespace {

struct Channels {
    int32_t redShift, greenShift, greenBits;
};
constexpr Channels k555{10, 5, 5};
constexpr Channels k565{11, 5, 6};

// The level's mix on one channel's value, the way the table defines it.
int32_t MixChannel(int32_t level, int32_t s, int32_t d)
{
    // The level is the source's share in eighths. Each term is shifted before the sum, so low bits
    // are lost term by term: at level 2, 31 over 31 gives 7 + 15 + 7 = 29. Merging the shifts
    // would change such results and no longer match the blend exactly.
    switch (level) {
    case 1:
        return d + (s >> 3) - (d >> 3);
    case 2:
        return (s >> 2) + (d >> 1) + (d >> 2);
    case 3:
        return (s >> 2) + (s >> 3) + (d >> 1) + (d >> 3);
    case 4:
        return (s >> 1) + (d >> 1);
    case 5:
        return (s >> 1) + (s >> 3) + (d >> 2) + (d >> 3);
    case 6:
        return s + (d >> 2) - (s >> 2);
    case 7:
        return s + (d >> 3) - (s >> 3);
    default:
        return s;
    }
}

uint16_t Reference(const Channels& c, int32_t level, uint16_t s, uint16_t d)
{
    const auto channel = [](uint16_t v, int32_t shift, int32_t bits) { return (v >> shift) & ((1 << bits) - 1); };
    const int32_t red = MixChannel(level, channel(s, c.redShift, 5), channel(d, c.redShift, 5));
    const int32_t green =
        MixChannel(level, channel(s, c.greenShift, c.greenBits), channel(d, c.greenShift, c.greenBits));
    const int32_t blue = MixChannel(level, channel(s, 0, 5), channel(d, 0, 5));
    return uint16_t(red << c.redShift | green << c.greenShift | blue);
}

// One row: an opaque run of the level over the pixels, drawn into dest.
std::vector<uint8_t> Row(uint8_t level, const std::vector<uint16_t>& pixels)
{
    // A run is its pixel count, its level and then the pixels, low byte first; 0x80 ends the row.
    // Counts have to stay below 0x80, since larger bytes mean a skip or the end.
    std::vector<uint8_t> runs = {uint8_t(pixels.size()), level};
    for (uint16_t p : pixels) {
        runs.push_back(uint8_t(p));
        runs.push_back(uint8_t(p >> 8));
    }
    runs.push_back(0x80);
    return runs;
}

void CheckLevels(const Channels& c, void (*blend)(const uint8_t*, uint8_t*, int32_t, int32_t) noexcept,
                 uint16_t allBits)
{
    // Odd and even positions, so both the paired and the single pixel path run.
    const auto in = [allBits](uint16_t v) { return uint16_t(v & allBits); };
    const std::vector<uint16_t> sources = {allBits, 0x0000, in(0x1234), in(0x7BCD), 0x0421};
    const std::vector<uint16_t> dests = {0x0000, allBits, in(0x5A5A), 0x0C63, in(0x3DEF)};
    for (uint8_t level = 1; level <= 8; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << int(level));
        // Blending overwrites the destination, so each level starts from a new copy.
        std::vector<uint16_t> page = dests;
        blend(Row(level, sources).data(), reinterpret_cast<uint8_t*>(page.data()), 1, int32_t(page.size() * 2));
        for (size_t i = 0; i < page.size(); ++i)
            EXPECT_EQ(page[i], Reference(c, level, sources[i], dests[i])) << "pixel " << i;
    }
}

TEST(NGfxAlphaBlendTest, EveryLevelMixesEachChannelAsItsFormula)
{
    CheckLevels(k555, AlphaBlend555, 0x7FFF);
    CheckLevels(k565, AlphaBlend565, 0xFFFF);
}

TEST(NGfxAlphaBlendTest, HalfWhiteOverBlackIn555)
{
    std::vector<uint16_t> page = {0};
    AlphaBlend555(Row(4, {0x7FFF}).data(), reinterpret_cast<uint8_t*>(page.data()), 1, 2);
    // Each channel is 31 >> 1 = 15, and 15 << 10 | 15 << 5 | 15 is 0x3DEF.
    EXPECT_EQ(page[0], 0x3DEF);
}

TEST(NGfxAlphaBlendTest, ClippedBlendDrawsTheWindowOnly)
{
    // Two rows: skip 1 then four full-strength pixels; then three at level 4.
    std::vector<uint8_t> runs = {0x81, 0x04, 8, 1,    0,    2,    0,    3,    0,    4,   0,
                                 0x80, 0x03, 4, 0xFE, 0x7F, 0xFE, 0x7F, 0xFE, 0x7F, 0x80};
    std::vector<uint16_t> page(6, 0);
    // The window shows columns 2 and 3 of both rows. The first row has pixels 1 to 4 in columns 1
    // to 4, so 2 and 3 appear. The second row ends at column 2, so one half-strength pixel appears
    // and column 3 stays 0. The page is 3 pixels wide, 6 bytes a row, and its last column must
    // stay untouched.
    AlphaBlend555Clip(runs.data(), reinterpret_cast<uint8_t*>(page.data()), 2, 0, 2, 2, 6);
    EXPECT_EQ(page, (std::vector<uint16_t>{2, 3, 0, 0x3DEF, 0, 0}));
}

}  // namespace
