/*
 * Feeds colours to an octree that reduces them to at most 256 palette entries, then checks the
 * palette and the mapping back to it. Colours are added first, BuildPalette then fills the
 * entries, and MapColor gives the index for a colour afterwards. The last test runs the same
 * reduction on a whole image through NGfxQuantizeToPalette.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Gfx/NGfxOctree.h"
#include "Gfx/NGfxQuantizeToPalette.h"

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

TEST(NGfxOctreeTest, OneColourGivesOneEntry)
{
    NGfxOctree tree;
    for (int i = 0; i < 10; ++i)
        tree.AddColor(12, 200, 99);
    NGfxPaletteEntry palette[256];
    // Marks set beforehand in entries 0 and 1 show what BuildPalette overwrites: the colours
    // change in used and unused entries alike, while the flags 7 and 4 stay.
    palette[0].flags = 7;
    palette[1] = {1, 2, 3, 4};
    EXPECT_EQ(tree.BuildPalette(palette), 1);
    EXPECT_EQ(palette[0], (NGfxPaletteEntry{12, 200, 99, 7}));
    EXPECT_EQ(palette[1], (NGfxPaletteEntry{0, 0, 0, 4}));  // unused: black, flags kept
    EXPECT_EQ(tree.MapColor(12, 200, 99), 0);
}

// 256 different colours.
Rgb Colour(int i)
{
    // Red is i itself, so no two of the 256 colours are equal even though i * 7 wraps: 100 gives
    // (100, 155, 188).
    return {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
}

TEST(NGfxOctreeTest, ExactlyTwoHundredFiftySixColoursAreKept)
{
    NGfxOctree tree;
    for (int i = 0; i < 256; ++i)
        tree.AddColor(Colour(i).red, Colour(i).green, Colour(i).blue);
    EXPECT_EQ(tree.GetLeafCount(), 256);
    NGfxPaletteEntry palette[256];
    EXPECT_EQ(tree.BuildPalette(palette), 256);
    for (int i = 0; i < 256; ++i) {
        const Rgb c = Colour(i);
        // The test does not fix which entry a colour gets, so it looks each one up through
        // MapColor.
        EXPECT_EQ(palette[tree.MapColor(c.red, c.green, c.blue)], (NGfxPaletteEntry{c.red, c.green, c.blue, 0}));
    }
}

TEST(NGfxOctreeTest, TheTwoHundredFiftySeventhColourPrunesTheLeastUsedLevelSevenNode)
{
    NGfxOctree tree;
    // 128 pairs of colours that differ only in the lowest blue bit; the pair
    // at 40 is the least used, so its level-7 node becomes one leaf.
    for (int pair = 0; pair < 128; ++pair) {
        // The base is even, so adding 1 changes only the lowest bit: pair 40 is the greys 80 and
        // 81.
        const uint8_t base = uint8_t(pair * 2);
        // Pair 40 brings 2 pixels to its node and the other pairs bring 6 each, so there is no tie
        // for the least used.
        const int weight = pair == 40 ? 1 : 3;
        for (int n = 0; n < weight; ++n) {
            tree.AddColor(base, base, base);
            tree.AddColor(base, base, uint8_t(base + 1));
        }
    }
    // Merging one pair frees exactly one leaf, which brings 257 back to 256.
    tree.AddColor(255, 0, 0);  // the 257th colour
    EXPECT_EQ(tree.GetLeafCount(), 256);
    NGfxPaletteEntry palette[256];
    tree.BuildPalette(palette);
    const uint8_t merged = tree.MapColor(80, 80, 80);
    EXPECT_EQ(merged, tree.MapColor(80, 80, 81));
    EXPECT_EQ(palette[merged], (NGfxPaletteEntry{80, 80, 80, 0}));  // (80 + 81) / 2 by weight 1:1
    EXPECT_NE(tree.MapColor(82, 82, 82), tree.MapColor(82, 82, 83));
}

TEST(NGfxOctreeTest, ARandomImageMapsEveryPixelToItsLeafAverage)
{
    const int32_t width = 256, height = 256;
    // A fixed seed gives the same image on each run.
    std::mt19937 random(3);
    std::vector<uint8_t> source(size_t(width) * height * 4);
    for (uint8_t& b : source)
        b = uint8_t(random());
    std::vector<uint8_t> indices(size_t(width) * height);
    NGfxPaletteEntry palette[256];
    ASSERT_TRUE(NGfxQuantizeToPalette(*NGfxPixelFormat::Get(NGfxPixelFormat::kIndexed8), indices.data(), width, palette,
                                      256, *NGfxPixelFormat::Get(NGfxPixelFormat::kArgb32), source.data(), width * 4, 4,
                                      width, height));
    // Each index's entry is the average of the pixels mapped to it.
    std::vector<uint64_t> sums(256 * 3), counts(256);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t* p = &source[i * 4];  // blue, green, red, alpha
        sums[indices[i] * 3] += p[2];
        sums[indices[i] * 3 + 1] += p[1];
        sums[indices[i] * 3 + 2] += p[0];
        ++counts[indices[i]];
    }
    for (int i = 0; i < 256; ++i) {
        // An entry that no pixel uses has no average, and dividing by its count would be a
        // division by zero.
        if (!counts[i])
            continue;
        // The match is exact after integer division, so merged leaves have to carry full sums and
        // counts; averaging averages would drift.
        EXPECT_EQ(palette[i].red, sums[i * 3] / counts[i]) << i;
        EXPECT_EQ(palette[i].green, sums[i * 3 + 1] / counts[i]) << i;
        EXPECT_EQ(palette[i].blue, sums[i * 3 + 2] / counts[i]) << i;
    }
}

}  // namespace
