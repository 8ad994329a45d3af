/*
 * Compares the region's set operations with a plain bitmap of the same pixels, then tests edge
 * cases and the reuse of pooled memory. Random unions, intersections and subtractions are applied
 * to both sides, and after each step the region's rectangles are painted and must cover exactly
 * the bitmap. Regions report their content as a kind, their bounds and a numbered list of
 * rectangles, which may be coalesced or not. The seeds are fixed, so a failing step can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <vector>

#include "Gfx/NGfxRegion.h"

namespace {

constexpr int kGrid = 64;
using Bitmap = std::bitset<kGrid * kGrid>;

// GetRectCount comes first because it alone takes the coalesce choice; GetRect then has to succeed
// for each index below that count.
std::vector<NGfxRect> Rects(NGfxRegion& region, bool coalesce)
{
    std::vector<NGfxRect> rects(size_t(region.GetRectCount(coalesce)));
    for (size_t i = 0; i < rects.size(); ++i)
        EXPECT_TRUE(region.GetRect(int32_t(i), rects[i]));
    return rects;
}

// Clips to the grid before setting bits. Without that, x = -1 in row 1 would land on bit 63, the
// end of row 0, and an index past the last bit would make bitset throw.
Bitmap Paint(const NGfxRect& r)
{
    Bitmap bits;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, kGrid); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, kGrid); ++x)
            bits.set(size_t(y * kGrid + x));
    return bits;
}

// The enumerated rectangles are disjoint, inside the bounds and cover
// exactly the expected pixels.
void ExpectCovers(NGfxRegion& region, const Bitmap& expected, bool coalesce)
{
    NGfxRect bounds;
    region.GetBounds(bounds);
    Bitmap seen;
    for (const NGfxRect& r : Rects(region, coalesce)) {
        ASSERT_FALSE(r.IsEmpty());
        ASSERT_TRUE(r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right &&
                    r.bottom <= bounds.bottom);
        const Bitmap piece = Paint(r);
        // Checked before merging, because the union alone would hide a pixel that is listed twice.
        ASSERT_TRUE((seen & piece).none()) << "overlapping rectangles";
        seen |= piece;
    }
    ASSERT_EQ(seen, expected);
}

// The corner lies within 0 to 63 and the size is at least 1, so the rectangle is never empty even
// after it is cut at 64.
NGfxRect RandomRect(std::mt19937& random)
{
    std::uniform_int_distribution<int> coord(0, kGrid - 1);
    std::uniform_int_distribution<int> size(1, 20);
    const int x = coord(random), y = coord(random);
    return {x, y, std::min(kGrid, x + size(random)), std::min(kGrid, y + size(random))};
}

// Pixels that leave the grid are dropped, as they are from the region when it is intersected with
// the grid after a union with an offset.
Bitmap Shift(const Bitmap& bits, int dx, int dy)
{
    Bitmap out;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            if (bits.test(size_t(y * kGrid + x)) && x + dx >= 0 && x + dx < kGrid && y + dy >= 0 && y + dy < kGrid)
                out.set(size_t((y + dy) * kGrid + x + dx));
    return out;
}

// Compares the uncoalesced lists, so the order and the split into rectangles must agree and not
// just the pixels.
bool SameRects(NGfxRegion& a, NGfxRegion& b)
{
    const std::vector<NGfxRect> ra = Rects(a, false), rb = Rects(b, false);
    return ra == rb;
}

}  // namespace

// Random sequences of set operations against a bitmap of the same pixels;
// unions with an offset are cut back to the grid.
TEST(NGfxRegionTest, RandomOperationsMatchABitmap)
{
    const NGfxRect grid{0, 0, kGrid, kGrid};
    for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
        std::mt19937 random(seed);
        NGfxRegion region;
        Bitmap bits;
        NGfxRegion other;
        Bitmap otherBits;
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            const NGfxRect r = RandomRect(random);
            // Two of the six values go to the union, which keeps the region from being worn away
            // by the other operations.
            switch (random() % 6) {
            case 0:
            case 1: {
                const int dx = int(random() % 9) - 4, dy = int(random() % 9) - 4;
                region.UnionRect(r, dx, dy);
                // The offset of up to 4 pixels can push the rectangle off the grid, where the
                // bitmap has no bits to compare.
                region.IntersectRect(grid);
                bits |= Paint({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
                break;
            }
            case 2:
                region.Union(other, 3, -2);
                region.IntersectRect(grid);
                bits |= Shift(otherBits, 3, -2);
                break;
            case 3:
                region.SubtractRect(r);
                bits &= ~Paint(r);
                break;
            case 4:
                region.Subtract(other);
                bits &= ~otherBits;
                break;
            default: {
                // A small rectangle would wipe out most of the region. Halving the corner and
                // adding 20 turns {40, 30, 50, 45} into {20, 15, 70, 65}; Paint clips whatever
                // passes the grid.
                NGfxRect big = r;
                big.Set(r.left / 2, r.top / 2, r.right + 20, r.bottom + 20);
                region.IntersectRect(big);
                bits &= Paint(big);
                break;
            }
            }
            // This runs after the operation, so at step 0 the other region is still empty and can
            // be tried as an empty operand.
            if (step % 5 == 0) {
                const NGfxRect a = RandomRect(random), b = RandomRect(random);
                other = NGfxRegion(a);
                other.UnionRect(b);
                otherBits = Paint(a) | Paint(b);
            }
            ExpectCovers(region, bits, false);
            ExpectCovers(region, bits, true);
            const int32_t kind = region.GetKind();
            NGfxRect bounds;
            region.GetBounds(bounds);
            EXPECT_EQ(kind == NGfxRegion::kEmpty, bits.none());
            // Holds in one direction only: a region covering a single rectangle may still report
            // another kind, as the touching sides in the edge cases do with 3.
            if (kind == NGfxRegion::kRectangle) {
                EXPECT_EQ(Paint(bounds), bits);
            }

            NGfxRegion moved(region);
            // 40000 is beyond a signed 16-bit value, so narrower storage would not bring the
            // rectangles back unchanged.
            moved.Offset(40000, -40000);
            moved.Offset(-40000, 40000);
            EXPECT_TRUE(SameRects(moved, region));
            // A failed ASSERT inside ExpectCovers leaves only that helper, so the loop has to stop
            // itself.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(NGfxRegionTest, UnionOfFarRegionsKeepsThirtyTwoBitCoordinates)
{
    NGfxRegion region(NGfxRect{0, 0, 10, 10});
    // 70000 does not fit in 16 bits at all. The far rectangle lies lower, so it comes second in
    // the list.
    region.UnionRect({0, 0, 10, 10}, 70000, 50000);
    ASSERT_EQ(region.GetRectCount(true), 2);
    NGfxRect second;
    ASSERT_TRUE(region.GetRect(1, second));
    EXPECT_EQ(second, (NGfxRect{70000, 50000, 70010, 50010}));
}

// The edge cases of the region's set operations, one row each.
TEST(NGfxRegionTest, EdgeCases)
{
    // The expected kind is 1 when nothing is left and 2 for a plain rectangle. It is 3 for the
    // unions and the frame, even where the union covers one rectangle.
    struct Case {
        const char* name;
        NGfxRect a;
        NGfxRect b;
        char op;  // u, i, s
        bool coalesce;
        std::vector<NGfxRect> expected;
        int32_t kind;
    };
    // The frame comes out in bands from top to bottom: rows 0 to 2 in full width, rows 2 to 8 as a
    // left and a right piece, then rows 8 to 10 in full width. Bands with equal sides, like the
    // two stacked ones, are joined only when coalescing is asked for.
    const Case cases[] = {
        {"touching sides merge", {0, 0, 10, 10}, {10, 0, 20, 10}, 'u', false, {{0, 0, 20, 10}}, 3},
        {"stacked equal bands", {0, 0, 10, 10}, {0, 10, 10, 20}, 'u', false, {{0, 0, 10, 10}, {0, 10, 10, 20}}, 3},
        {"stacked bands coalesced", {0, 0, 10, 10}, {0, 10, 10, 20}, 'u', true, {{0, 0, 10, 20}}, 3},
        {"subtraction leaves a frame",
         {0, 0, 10, 10},
         {2, 2, 8, 8},
         's',
         false,
         {{0, 0, 10, 2}, {0, 2, 2, 8}, {8, 2, 10, 8}, {0, 8, 10, 10}},
         3},
        {"disjoint intersection", {0, 0, 10, 10}, {20, 20, 30, 30}, 'i', false, {}, 1},
        {"rectangle intersection", {0, 0, 10, 10}, {5, 5, 30, 30}, 'i', false, {{5, 5, 10, 10}}, 2},
        {"subtracting everything", {0, 0, 10, 10}, {-5, -5, 30, 30}, 's', false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NGfxRegion region(c.a);
        const int32_t kind = c.op == 'u'   ? region.UnionRect(c.b)
                             : c.op == 'i' ? region.IntersectRect(c.b)
                                           : region.SubtractRect(c.b);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(Rects(region, c.coalesce), c.expected);
    }

    NGfxRegion empty;
    empty.IntersectRect({0, 0, 5, 5});
    // Filled with other values so the test can tell that GetBounds clears it for an empty region.
    NGfxRect bounds{1, 2, 3, 4};
    EXPECT_EQ(empty.GetBounds(bounds), NGfxRegion::kEmpty);
    EXPECT_EQ(bounds, NGfxRect{});
    EXPECT_EQ(empty.Offset(5, 5), NGfxRegion::kEmpty);

    NGfxRect touching;
    // The right edge is excluded, so rectangles that meet at x = 10 share no pixel, and the result
    // is cleared.
    EXPECT_FALSE(touching.Intersect({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_EQ(touching, NGfxRect{});

    NGfxRegion frame(NGfxRect{0, 0, 10, 10});
    frame.SubtractRect({2, 2, 8, 8});
    // This one lies entirely in the hole, so testing the bounds alone would give the wrong answer.
    // The next reaches pixel (8, 8) of the frame, and the last only touches its outer edge.
    EXPECT_FALSE(frame.Intersects({3, 3, 7, 7}));
    EXPECT_TRUE(frame.Intersects({7, 7, 9, 9}));
    EXPECT_FALSE(frame.Intersects({10, 0, 12, 10}));

    ASSERT_EQ(frame.GetRectCount(false), 4);
    NGfxRect past{1, 1, 1, 1};
    // Four rectangles have the indexes 0 to 3. A failed GetRect also clears the rectangle it was
    // given.
    EXPECT_FALSE(frame.GetRect(4, past));
    EXPECT_EQ(past, NGfxRect{});
    EXPECT_FALSE(frame.GetRect(-1, past));
}

// A warmed-up frame's worth of the window manager's region work carves no new
// pool block.
TEST(NGfxRegionTest, PoolsAreReusedAfterWarmUp)
{
    // Both regions are destroyed on return, so their storage can go back to the pool before the
    // next call.
    auto frame = [] {
        NGfxRegion dirty, painted;
        for (int i = 0; i < 30; ++i)
            dirty.UnionRect({i * 17 % 600, i * 13 % 440, i * 17 % 600 + 40, i * 13 % 440 + 30});
        painted = dirty;
        for (int i = 0; i < 10; ++i)
            painted.SubtractRect({i * 50, i * 40, i * 50 + 20, i * 40 + 25});
        painted.IntersectRect({0, 0, 640, 480});
        return painted.GetRectCount(true);
    };
    // The first run may carve blocks, so it has to come before the count is taken.
    frame();
    const int32_t blocks = NGfxRegion::PoolBlockCount();
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(NGfxRegion::PoolBlockCount(), blocks);
    // Rules out a match between two counts of zero, which would prove nothing about reuse.
    EXPECT_GT(blocks, 0);
}
