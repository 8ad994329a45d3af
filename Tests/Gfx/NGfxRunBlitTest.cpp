/*
 * Draws run-coded images into plain byte buffers and compares the result with the same image drawn
 * pixel by pixel. Small hand-written rows pin down the format: a byte with the high bit set skips
 * as many pixels as its low seven bits say, a smaller byte counts the opaque pixels that follow
 * it, and 0x80 ends a row. For the four pixel sizes a generated sprite is encoded, checked and
 * then drawn through a set of windows, with the raw sprite as the reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxRunBlit.h"
#include "Gfx/NGfxRunData.h"
#include "SamplePark/SampleRunEncoder.h"

namespace {

constexpr uint8_t kBackground = 0xEE;

// The row of the run format's own example: skip 3, two opaque 16-bit pixels.
const std::vector<uint8_t> kExampleRow = {0x83, 0x02, 0x11, 0x22, 0x33, 0x44, 0x80};

// Joins bytes into 16-bit pixels with the low byte first, so 0x11, 0x22 reads as 0x2211. An odd
// last byte would be dropped.
std::vector<uint16_t> Pixels16(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = uint16_t(bytes[i * 2] | bytes[i * 2 + 1] << 8);
    return out;
}

TEST(NGfxRunBlitTest, ExampleRowDrawsColumnsThreeAndFour)
{
    // Sixteen bytes make one row of eight pixels, which is also the pitch passed below.
    std::vector<uint8_t> page(16, 0);
    RleBlit16(kExampleRow.data(), page.data(), 1, 16);
    EXPECT_EQ(Pixels16(page), (std::vector<uint16_t>{0, 0, 0, 0x2211, 0x4433, 0, 0, 0}));

    std::vector<uint8_t> window(16, 0);
    // The window starts at source column 4, so the first opaque pixel, in column 3, is cut off and
    // 0x4433 lands in window column 0. The blitter has to start in the middle of an opaque run
    // here.
    RleBlit16Clip(kExampleRow.data(), window.data(), 4, 0, 3, 1, 16);
    EXPECT_EQ(Pixels16(window), (std::vector<uint16_t>{0x4433, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(NGfxRunBlitTest, EmptyRowsDrawNothing)
{
    const std::vector<uint8_t> runs = {0x80, 0x80, 0x80};
    // Three rows of one 32-bit pixel. The clipped call skips the first row and draws the last two,
    // so it must step over an empty row by its end marker alone.
    std::vector<uint8_t> page(12, kBackground);
    RleBlit32(runs.data(), page.data(), 3, 4);
    RleBlit32Clip(runs.data(), page.data(), 0, 1, 1, 2, 4);
    EXPECT_EQ(page, std::vector<uint8_t>(12, kBackground));
}

// A sprite with holes, long runs (more than 127 pixels) and short ones.
// Key 0.
std::vector<uint8_t> Sprite(int32_t width, int32_t height, int32_t bytes, uint32_t key)
{
    // A fixed seed gives the same sprite on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> pixels(size_t(width) * height * bytes);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The three conditions give a pattern of five-pixel blocks that shifts from row to
            // row, a row 2 that is transparent from column 11 to 149 (139 pixels, more than a
            // seven-bit count can hold), and a left edge that recedes by one pixel a row.
            const bool hole = (x / 5 + y) % 3 == 0 || (y == 2 && x > 10) || x < y;
            // The low bit makes every opaque pixel differ from the key 0.
            NGfxStorePixel(&pixels[(size_t(y) * width + x) * bytes], bytes, hole ? key : uint32_t(random()) | 1);
        }
    return pixels;
}

template <int Bytes>
void CheckEveryWindow()
{
    const int32_t width = 150, height = 6;
    const uint32_t key = 0;
    const std::vector<uint8_t> raw = Sprite(width, height, Bytes, key);
    const std::vector<uint8_t> runs = SampleRunEncoder::Encode(raw.data(), width, height, width * Bytes, Bytes, key);
    ASSERT_TRUE(NGfxRun::Check(runs, width, height, Bytes));

    // The windows take in the whole image, its left and right edges, its lower and upper rows, a
    // start at column 127, the largest seven-bit count, and the very last pixel.
    const struct {
        int32_t sourceX, sourceY, width, height;
    } windows[] = {{0, 0, width, height}, {0, 0, 40, height}, {110, 0, 40, height}, {0, 3, width, 3},
                   {0, 0, width, 2},      {3, 1, 7, 4},       {127, 2, 20, 3},      {149, 5, 1, 1}};
    for (const auto& w : windows) {
        SCOPED_TRACE(testing::Message() << "window " << w.sourceX << "," << w.sourceY << " " << w.width << "x"
                                        << w.height);
        // Four spare bytes end each row. They must keep the background value, so a blit that runs
        // past the window's right edge fails the comparison.
        const int32_t pitch = w.width * Bytes + 4;
        std::vector<uint8_t> expected(size_t(pitch) * w.height, kBackground);
        for (int32_t y = 0; y < w.height; ++y)
            for (int32_t x = 0; x < w.width; ++x) {
                const uint8_t* in = &raw[(size_t(w.sourceY + y) * width + w.sourceX + x) * Bytes];
                // Key pixels are not copied, so the background must show through them in the drawn
                // buffer as well.
                if (NGfxLoadPixel(in, Bytes) != key)
                    std::copy(in, in + Bytes, &expected[size_t(y) * pitch + size_t(x) * Bytes]);
            }
        std::vector<uint8_t> drawn(expected.size(), kBackground);
        RleBlitClip<Bytes>(runs.data(), drawn.data(), w.sourceX, w.sourceY, w.width, w.height, pitch);
        EXPECT_EQ(drawn, expected);
        // The unclipped blit takes no width and finds the row ends in the data, so it can be
        // compared just where the window is the whole image.
        if (w.width == width && w.height == height) {
            std::vector<uint8_t> whole(expected.size(), kBackground);
            RleBlit<Bytes>(runs.data(), whole.data(), height, pitch);
            EXPECT_EQ(whole, expected);
        }
    }
}

TEST(NGfxRunBlitTest, EveryDepthDrawsTheWindowOfTheDecodedImage)
{
    CheckEveryWindow<1>();
    CheckEveryWindow<2>();
    CheckEveryWindow<3>();
    CheckEveryWindow<4>();
}

}  // namespace
