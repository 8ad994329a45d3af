/*
 * Draws with the software raster tables at 8, 16, 24 and 32 bits and compares the results pixel by
 * pixel or byte by byte. A surface is made, locked and asked for its table through ActiveOps; the
 * colour is set as a native pixel value before a routine draws with it. Most tests read back
 * through GetPixel or PixelProbe, while the stretch test calls the tables on plain arrays without
 * a surface. Rectangles include their left and top edges and exclude the right and bottom ones.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Gfx/NGfxSoftwareRaster.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"

namespace {

struct Depth {
    uint32_t bits;
    uint32_t formatId;
};

const Depth kDepths[] = {
    {8, NGfxPixelFormat::kIndexed8},
    {16, NGfxPixelFormat::kRgb565},
    {24, NGfxPixelFormat::kRgb24},
    {32, NGfxPixelFormat::kArgb32},
};

// Shifting a 32-bit value by 32 is undefined, so the full depth has its own branch. 16 bits give
// 0xFFFF.
uint32_t DepthMask(uint32_t bits)
{
    return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

enum class Routine { fillRect, hLine, vLine, putPixel };

// The rectangle serves as both input and expectation: the test derives the routine's arguments
// from it and then requires exactly those pixels.
struct RoutineCase {
    const char* name;
    Routine routine;
    // What the routine should cover.
    NGfxRect covered;
};

// The line routines take a length, so HLine's {3, 4, 14, 5} becomes 11 pixels from (3, 4), and
// VLine's {6, 1, 7, 7} becomes 6 pixels down from (6, 1).
const RoutineCase kRoutines[] = {
    {"FillRect", Routine::fillRect, {1, 2, 12, 5}},
    {"HLine", Routine::hLine, {3, 4, 14, 5}},
    {"VLine", Routine::vLine, {6, 1, 7, 7}},
    {"PutPixel", Routine::putPixel, {9, 3, 10, 4}},
};

TEST(NGfxRaster, EveryRoutineAtEveryDepthDrawsExactlyItsPixels)
{
    MemSurfaces surfaces;
    for (const Depth& depth : kDepths) {
        for (const RoutineCase& c : kRoutines) {
            SCOPED_TRACE(testing::Message() << depth.bits << " bits, " << c.name);
            auto surface = surfaces.Make(16, 8, depth.formatId);
            ASSERT_TRUE(surface->Lock());
            const NGfxRasterOps& ops = surface->ActiveOps();
            // Cut to the depth, because GetPixel can only return the bits a pixel holds: 0x33 at 8
            // bits, 0x2233 at 16.
            const uint32_t color = 0x112233 & DepthMask(depth.bits);
            ops.SetColor(surface.get(), color);
            const NGfxRect& r = c.covered;
            switch (c.routine) {
            case Routine::fillRect:
                ops.FillRect(surface.get(), r.left, r.top, r.right, r.bottom);
                break;
            case Routine::hLine:
                ops.HLine(surface.get(), r.left, r.top, r.right - r.left);
                break;
            case Routine::vLine:
                ops.VLine(surface.get(), r.left, r.top, r.bottom - r.top);
                break;
            case Routine::putPixel:
                ops.PutPixel(surface.get(), r.left, r.top);
                break;
            }
            // Reads the whole surface and not just the rectangle. Pixels outside must be 0, which
            // also relies on a new surface starting cleared.
            for (int32_t y = 0; y < 8; ++y) {
                for (int32_t x = 0; x < 16; ++x)
                    ASSERT_EQ(ops.GetPixel(surface.get(), x, y), r.Contains(x, y) ? color : 0u) << x << ", " << y;
            }
            surface->Unlock();
        }
    }
}

TEST(NGfxRaster, PutPixelCombinesByTheRasterOperation)
{
    struct OpCase {
        uint32_t op;
        uint32_t expected;
    };
    // The pixel holds 0x33 in each byte and 0x0F is drawn over it: xor gives 0x3C, or gives 0x3F,
    // and gives 0x03.
    const OpCase cases[] = {
        {kGfxRopCopy, 0x0F0F0F0F}, {kGfxRopXor, 0x3C3C3C3C}, {kGfxRopOr, 0x3F3F3F3F}, {kGfxRopAnd, 0x03030303}};
    MemSurfaces surfaces;
    for (const Depth& depth : kDepths) {
        for (const OpCase& c : cases) {
            SCOPED_TRACE(testing::Message() << depth.bits << " bits, op " << c.op);
            auto surface = surfaces.Make(4, 1, depth.formatId);
            EXPECT_TRUE(surface->Lock());
            const NGfxRasterOps& ops = surface->ActiveOps();
            const uint32_t mask = DepthMask(depth.bits);
            // This first pixel is the background for the operation under test, so it has to be
            // drawn before SetRasterOp.
            ops.SetColor(surface.get(), 0x33333333 & mask);
            ops.PutPixel(surface.get(), 1, 0);
            ops.SetColor(surface.get(), 0x0F0F0F0F & mask);
            surface->SetRasterOp(c.op);
            ops.PutPixel(surface.get(), 1, 0);
            EXPECT_EQ(ops.GetPixel(surface.get(), 1, 0), c.expected & mask);
            // The neighbours on both sides must stay 0; a combining write that is too wide, for
            // instance 4 bytes for a 24-bit pixel, would show here.
            EXPECT_EQ(ops.GetPixel(surface.get(), 0, 0), 0u);
            EXPECT_EQ(ops.GetPixel(surface.get(), 2, 0), 0u);
            surface->Unlock();
        }
    }
}

TEST(NGfxRaster, ShortAndOddFillsStayInsideTheirRows)
{
    // The caller's memory, so that every byte around the rows can be read.
    std::vector<uint8_t> memory(3 * 24, 0xEE);
    MemSurfaces surfaces;
    struct FillCase {
        uint32_t formatId;
        int32_t left, right;
    };
    const FillCase cases[] = {
        {NGfxPixelFormat::kIndexed8, 1, 8},    // 7 pixels: byte stores only
        {NGfxPixelFormat::kIndexed8, 3, 22},   // a long row from an odd start
        {NGfxPixelFormat::kRgb565, 1, 8},      // 7 pixels
        {NGfxPixelFormat::kRgb565, 0, 5},      // short
        {NGfxPixelFormat::kRgb565, 1, 8 + 1},  // 8 pixels from an odd pixel
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.formatId << " [" << c.left << ", " << c.right << ")");
        // The cases share this memory, so the previous fill has to be wiped first.
        std::fill(memory.begin(), memory.end(), 0xEE);
        const int32_t bytes = NGfxPixelFormat::Get(c.formatId)->BytesPerPixel();
        // The pitch is 24 bytes at either depth, which makes 24 pixels of 8 bits or 12 of 16 bits.
        // Only the middle row is filled, leaving a full row on each side to catch stray writes.
        auto surface = surfaces.Make(NGfxSurfaceDesc(24 / bytes, 3, c.formatId, 24, memory.data()));
        ASSERT_NE(surface, nullptr);
        EXPECT_TRUE(surface->Lock());
        // Two equal bytes, so each byte written is 0x5A at both depths and in any byte order.
        surface->ActiveOps().SetColor(surface.get(), 0x5A5A);
        surface->ActiveOps().FillRect(surface.get(), c.left, 1, c.right, 2);
        surface->Unlock();
        for (int32_t i = 0; i < 72; ++i) {
            // Row 1 starts at byte 24. The 16-bit fill from 1 to 9 covers bytes 26 up to but not
            // including 42.
            const bool inside = i >= 24 + c.left * bytes && i < 24 + c.right * bytes;
            ASSERT_EQ(memory[i], inside ? 0x5A : 0xEE) << "byte " << i;
        }
    }
}

TEST(NGfxRaster, ZeroLengthsDrawNothing)
{
    MemSurfaces surfaces;
    for (const Depth& depth : kDepths) {
        SCOPED_TRACE(depth.bits);
        auto surface = surfaces.Make(8, 4, depth.formatId);
        EXPECT_TRUE(surface->Lock());
        const NGfxRasterOps& ops = surface->ActiveOps();
        // Not 0, so a single stray pixel would differ from the cleared surface.
        ops.SetColor(surface.get(), 1);
        // An empty width, then an empty height, then both kinds of line with length 0: the
        // routines must test before they write the first pixel.
        ops.FillRect(surface.get(), 3, 0, 3, 4);
        ops.FillRect(surface.get(), 0, 2, 8, 2);
        ops.HLine(surface.get(), 2, 1, 0);
        ops.VLine(surface.get(), 2, 1, 0);
        surface->Unlock();
        EXPECT_TRUE(PixelProbe(*surface).IsFilled({0, 0, 8, 4}, 0));
    }
}

TEST(NGfxRaster, KeyedBlitsSkipOnlyTheKeyAtEachDepth)
{
    struct KeyCase {
        uint32_t formatId;
        uint32_t key;
        std::vector<uint32_t> source;
        std::vector<uint32_t> expected;
    };
    const uint32_t d = 0x77;  // what the destination held
    // The keys have the top bit set, even where the key pixel is 0 as in the 16-bit row. That bit
    // is not part of the comparison: in the 32-bit row 0x80123456 is copied and only 0x00123456 is
    // skipped.
    const KeyCase cases[] = {
        {NGfxPixelFormat::kIndexed8, 0x80000005, {5, 6, 0, 5}, {d, 6, 0, d}},
        {NGfxPixelFormat::kRgb565, 0x80000000, {0, 0xF800, 0, 1}, {d, 0xF800, d, 1}},
        {NGfxPixelFormat::kRgb24, 0x80ABCDEF, {0xABCDEF, 0xABCDEE, 0, 0xABCDEF}, {d, 0xABCDEE, 0, d}},
        // A 32-bit pixel keeps any top byte: only 0x00123456 is skipped.
        {NGfxPixelFormat::kArgb32,
         0x80123456,
         {0x00123456, 0xFF123456, 0x80123456, 0x123457},
         {d, 0xFF123456, 0x80123456, 0x123457}},
    };
    MemSurfaces surfaces;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.formatId);
        auto source = surfaces.Make(4, 1, c.formatId);
        auto destination = surfaces.Make(4, 1, c.formatId);
        EXPECT_TRUE(source->Lock());
        EXPECT_TRUE(destination->Lock());
        for (int32_t x = 0; x < 4; ++x) {
            source->ActiveOps().SetColor(source.get(), c.source[x]);
            source->ActiveOps().PutPixel(source.get(), x, 0);
        }
        // A background that differs from the source pixels makes a skipped pixel, which keeps
        // 0x77, distinct from a copied 0.
        destination->ActiveOps().SetColor(destination.get(), d);
        destination->ActiveOps().FillRect(destination.get(), 0, 0, 4, 1);
        // Both surfaces are locked here, since the blit reads the memory of one and writes the
        // memory of the other. The key's top bit makes it negative as a signed argument.
        destination->ActiveOps().Blit(destination.get(), 0, 0, source.get(), 0, 0, 4, 1, static_cast<int32_t>(c.key));
        source->Unlock();
        destination->Unlock();
        EXPECT_TRUE(PixelProbe(*destination).Holds({0, 0, 4, 1}, c.expected));
    }
}

TEST(NGfxRaster, StretchBlitRepeatsAndDropsColumnsAndRows)
{
    const NGfxRasterOps& ops = *NGfxSoftwareRaster::ForDepth(16);
    const uint16_t narrow[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    uint16_t wide[4][8] = {};
    // Width, height and pitch in bytes follow each pointer, destination first. Going from 4
    // columns to 8, column x reads x * 4 / 8, so column 5 reads source column 2 and gets 3.
    ops.StretchBlit(reinterpret_cast<uint8_t*>(wide), 8, 4, sizeof wide[0], reinterpret_cast<const uint8_t*>(narrow), 4,
                    2, sizeof narrow[0]);
    const uint16_t expectedWide[4][8] = {
        {1, 1, 2, 2, 3, 3, 4, 4}, {1, 1, 2, 2, 3, 3, 4, 4}, {5, 5, 6, 6, 7, 7, 8, 8}, {5, 5, 6, 6, 7, 7, 8, 8}};
    EXPECT_EQ(std::memcmp(wide, expectedWide, sizeof wide), 0);

    const uint8_t source8[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    uint8_t halved[4] = {};
    // Halving keeps every second column, 0, 2, 4 and 6, and does not average neighbours.
    NGfxSoftwareRaster::ForDepth(8)->StretchBlit(halved, 4, 1, 4, source8, 8, 1, 8);
    const uint8_t expectedHalved[4] = {10, 12, 14, 16};
    EXPECT_EQ(std::memcmp(halved, expectedHalved, 4), 0);

    uint8_t untouched[4] = {9, 9, 9, 9};
    // A destination with no width or no height is left alone, so the scaling must not divide by
    // either before testing it.
    NGfxSoftwareRaster::ForDepth(8)->StretchBlit(untouched, 0, 1, 4, source8, 8, 1, 8);
    NGfxSoftwareRaster::ForDepth(8)->StretchBlit(untouched, 4, 0, 4, source8, 8, 1, 8);
    EXPECT_EQ(untouched[0], 9);
}

TEST(NGfxRaster, MemoryLocksNestAndPublishTheMemoryOnlyWhileHeld)
{
    MemSurfaces surfaces;
    auto surface = surfaces.Make(4, 4, NGfxPixelFormat::kRgb565);
    EXPECT_EQ(surface->GetDesc().GetMemory(), nullptr);
    EXPECT_TRUE(surface->Lock());
    // The second Lock only raises the count. The first Unlock must keep the memory published for
    // the holder that remains, and the second withdraws it.
    EXPECT_TRUE(surface->Lock());
    EXPECT_EQ(surface->GetLockCount(), 2);
    EXPECT_NE(surface->GetDesc().GetMemory(), nullptr);
    EXPECT_EQ(&surface->ActiveOps(), surface->GetLockedOps());
    EXPECT_TRUE(surface->Unlock());
    EXPECT_NE(surface->GetDesc().GetMemory(), nullptr);
    EXPECT_TRUE(surface->Unlock());
    EXPECT_EQ(surface->GetLockCount(), 0);
    EXPECT_EQ(surface->GetDesc().GetMemory(), nullptr);
    // Unlocked, a memory surface draws nothing: its memory is not published.
    surface->FillRect(0, 0, 4, 4);
    EXPECT_TRUE(PixelProbe(*surface).IsFilled({0, 0, 4, 4}, 0));
}

}  // namespace
