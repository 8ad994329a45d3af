/*
 * Checks the rectangle arithmetic and the drawing surface on small in-memory surfaces. A surface
 * holds an origin, a view rectangle and a clip rectangle: the origin limits the view, the view
 * limits the clip, and drawing coordinates pass through all three before a pixel is written. The
 * tests set this state, draw between Lock and Unlock, and read the pixels back with a probe that
 * uses plain surface coordinates. Blits are compared with a reference worked out pixel by pixel;
 * colour keys, the reset colour and palette ownership have tests of their own.
 */
#include <gtest/gtest.h>

#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"

namespace {

void PrintRect(const NGfxRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of NGfxRect and not in the unnamed one. Without it a failed comparison would show raw bytes.
void PrintTo(const NGfxRect& r, std::ostream* os)
{
    PrintRect(r, os);
}

namespace {

TEST(NGfxRect, IntersectAndUnionAcceptThemselvesAsOperands)
{
    NGfxRect r{0, 0, 10, 10};
    // The result is also an input, so the method may not overwrite or clear it before both
    // operands are read. Here left becomes max(0, 5) = 5 and bottom becomes min(10, 5) = 5.
    EXPECT_TRUE(r.Intersect(r, NGfxRect{5, -5, 20, 5}));
    EXPECT_EQ(r, (NGfxRect{5, 0, 10, 5}));
    // The left edge would be max(5, 10) = 10 and the right edge min(10, 20) = 10, which leaves no
    // width. The result is then the zero rectangle, not a degenerate one at column 10.
    EXPECT_FALSE(r.Intersect(r, NGfxRect{10, 0, 20, 5})) << "touching edges do not overlap";
    EXPECT_EQ(r, (NGfxRect{}));
    r.Set(2, 2, 4, 4);
    EXPECT_TRUE(r.Union(NGfxRect{8, 8, 8, 8}, r)) << "an empty rectangle still counts";
    EXPECT_EQ(r, (NGfxRect{2, 2, 8, 8}));
}

// One round of settings with the outcome of each. With the origin at 10, 5 a 40 x 30 surface has
// 30 x 25 pixels left, so a view of 100, 100 to 200, 200 is cut to end at 130, 125, and the clip
// is then cut to that view.
struct GeometryCase {
    const char* name;
    int32_t originX, originY;
    // A refused origin leaves the old one in force: after 41, 0 the 8 x 8 view is still accepted
    // whole. The far corner itself, 40, 30, is accepted although it leaves no room for a view.
    bool originAccepted;
    NGfxRect view;
    NGfxRect clip;
    NGfxRect expectedView;
    NGfxRect expectedClip;
    // False when nothing of the clip lies inside the view. The stored clip is then the zero
    // rectangle, not the previous clip.
    bool clipAccepted;
};

// A 40 x 30 surface.
const GeometryCase kGeometry[] = {
    {"whole", 0, 0, true, {0, 0, 40, 30}, {0, 0, 40, 30}, {0, 0, 40, 30}, {0, 0, 40, 30}, true},
    {"view cut from the origin",
     10,
     5,
     true,
     {100, 100, 200, 200},
     {90, 90, 120, 110},
     {100, 100, 130, 125},
     {100, 100, 120, 110},
     true},
    {"origin at the far corner", 40, 30, true, {0, 0, 40, 30}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
    {"origin beyond the width", 41, 0, false, {0, 0, 8, 8}, {2, 2, 6, 6}, {0, 0, 8, 8}, {2, 2, 6, 6}, true},
    {"negative origin", 0, -1, false, {-5, -5, 5, 5}, {-10, -10, 0, 0}, {-5, -5, 5, 5}, {-5, -5, 0, 0}, true},
    {"clip outside the view", 0, 0, true, {0, 0, 10, 10}, {10, 0, 20, 5}, {0, 0, 10, 10}, {0, 0, 0, 0}, false},
};

TEST(NGfxSurface, OriginViewAndClip)
{
    MemSurfaces surfaces;
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.name);
        // A new surface for each case, so a refused setting is tested against the initial state
        // and not against what the case before left.
        auto surface = surfaces.Make(40, 30, NGfxPixelFormat::kRgb565);
        EXPECT_EQ(surface->SetOrigin(c.originX, c.originY), c.originAccepted);
        // The order matters: the view is cut to the room beyond the origin, and the clip to the
        // view as it stands at the call.
        surface->SetViewRect(c.view);
        EXPECT_EQ(surface->SetClipRect(c.clip), c.clipAccepted);
        EXPECT_EQ(surface->GetViewRect(), c.expectedView);
        EXPECT_EQ(surface->GetClipRect(), c.expectedClip);

        NGfxSurfaceState state;
        surface->GetState(state);
        // The reset between saving and restoring means the values checked below must come from the
        // saved state.
        surface->Reset();
        surface->SetState(state);
        EXPECT_EQ(surface->GetViewRect(), c.expectedView);
        EXPECT_EQ(surface->GetClipRect(), c.expectedClip);
    }
}

TEST(NGfxSurface, DrawingCoordinatesMapThroughOriginAndView)
{
    MemSurfaces surfaces;
    auto surface = surfaces.Make(8, 8, NGfxPixelFormat::kIndexed8);
    surface->SetOrigin(2, 3);
    // View coordinate 100, 100 falls on surface pixel 2, 3. The view is 4 x 2, so drawing can
    // reach the pixels from 2, 3 up to but not including 6, 5.
    surface->SetViewRect({100, 100, 104, 102});
    surface->SetClipRect({0, 0, 1000, 1000});
    EXPECT_TRUE(surface->Lock());
    surface->SetColor(9);
    // Larger than the view on all sides, so the edges of the filled area come from the clip, which
    // was itself cut to the view.
    surface->FillRect(99, 99, 200, 200);
    surface->Unlock();
    PixelProbe probe(*surface);
    EXPECT_TRUE(probe.IsFilled({2, 3, 6, 5}, 9));
    // These three pixels lie just left of, right of and below the filled area.
    EXPECT_EQ(probe.At(1, 3), 0u);
    EXPECT_EQ(probe.At(6, 4), 0u);
    EXPECT_EQ(probe.At(2, 5), 0u);
}

TEST(NGfxSurface, StateRestoredBeyondTheSurfaceStillDrawsInsideIt)
{
    MemSurfaces surfaces;
    auto surface = surfaces.Make(4, 4, NGfxPixelFormat::kIndexed8);
    NGfxSurfaceState wild;
    // Origin, view and clip in that order. SetState gets a view and a clip far larger than the
    // surface, and with the origin at 3, 3 a single pixel of the 4 x 4 surface remains to draw on.
    const int32_t values[10] = {3, 3, 0, 0, 100, 100, -50, -50, 100, 100};
    std::copy(std::begin(values), std::end(values), wild.values);
    surface->SetState(wild);
    EXPECT_TRUE(surface->Lock());
    surface->SetColor(1);
    surface->FillRect(-100, -100, 100, 100);
    surface->Unlock();
    EXPECT_TRUE(PixelProbe(*surface).IsFilled({3, 3, 4, 4}, 1));
    EXPECT_EQ(PixelProbe(*surface).At(2, 3), 0u);
}

// One blit from an 8 x 8 source to a 10 x 10 destination. The position belongs to the top left
// corner of the source rectangle as given, before any clipping.
struct BlitCase {
    const char* name;
    int32_t x, y;
    NGfxRect sourceRect;
    NGfxRect sourceClip;
    NGfxRect destinationClip;
};

const BlitCase kBlits[] = {
    {"inside", 1, 1, {0, 0, 8, 8}, {0, 0, 8, 8}, {0, 0, 10, 10}},
    {"source starts left of its clip", 0, 0, {0, 0, 6, 6}, {2, 1, 8, 8}, {0, 0, 10, 10}},
    {"cut on the left", -3, 2, {0, 0, 8, 8}, {0, 0, 8, 8}, {0, 0, 10, 10}},
    {"cut at the top", 2, -5, {1, 1, 7, 8}, {0, 0, 8, 8}, {0, 0, 10, 10}},
    {"cut on the right", 7, 0, {0, 0, 8, 8}, {0, 0, 8, 8}, {0, 0, 10, 10}},
    {"cut at the bottom", 0, 6, {0, 0, 8, 8}, {0, 0, 8, 8}, {0, 0, 10, 10}},
    {"cut by the destination clip", 0, 0, {0, 0, 8, 8}, {0, 0, 8, 8}, {3, 2, 6, 9}},
    {"source rect beyond the source", 0, 0, {-4, -4, 20, 20}, {0, 0, 8, 8}, {0, 0, 10, 10}},
    {"fully outside", 10, 0, {0, 0, 8, 8}, {0, 0, 8, 8}, {0, 0, 10, 10}},
    {"source clip empty", 0, 0, {0, 0, 4, 4}, {5, 5, 8, 8}, {0, 0, 10, 10}},
};

TEST(NGfxSurface, BlitMatchesAPerPixelReference)
{
    MemSurfaces surfaces;
    for (const BlitCase& c : kBlits) {
        SCOPED_TRACE(c.name);
        auto source = surfaces.Make(8, 8, NGfxPixelFormat::kRgb565);
        auto destination = surfaces.Make(10, 10, NGfxPixelFormat::kRgb565);
        EXPECT_TRUE(source->Lock());
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                // Gives the 64 pixels distinct values from 1 to 120. None is 0, so a pixel that
                // was not drawn can be told from a copied one, and a wrong value shows which
                // source pixel it came from.
                source->SetColor(static_cast<uint32_t>(1 + x + 16 * y));
                source->PutPixel(x, y);
            }
        }
        // Set after the fill, so the narrower clip cannot keep any source pixel from getting its
        // value.
        source->SetClipRect(c.sourceClip);
        destination->SetClipRect(c.destinationClip);
        EXPECT_TRUE(destination->Lock());
        destination->Blit(c.x, c.y, source.get(), c.sourceRect, 0);
        destination->Unlock();
        source->Unlock();

        std::vector<uint32_t> expected;
        NGfxRect from;
        // When the two do not overlap this is the zero rectangle, which contains no point, so
        // nothing is expected to be drawn.
        from.Intersect(c.sourceRect, c.sourceClip);
        for (int32_t y = 0; y < 10; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                // Offsets are taken from the unclipped source rectangle, so clipping removes
                // pixels but never shifts the rest. With x = -3 and y = 2, destination pixel 0, 2
                // takes source pixel 3, 0, whose value is 4.
                const int32_t sx = c.sourceRect.left + (x - c.x);
                const int32_t sy = c.sourceRect.top + (y - c.y);
                const bool drawn = c.destinationClip.Contains(x, y) && from.Contains(sx, sy);
                expected.push_back(drawn ? static_cast<uint32_t>(1 + sx + 16 * sy) : 0u);
            }
        }
        EXPECT_TRUE(PixelProbe(*destination).Holds({0, 0, 10, 10}, expected));
    }
}

TEST(NGfxSurface, BlitBetweenDepthsDrawsNothing)
{
    MemSurfaces surfaces;
    auto source = surfaces.Make(4, 4, NGfxPixelFormat::kArgb32);
    auto destination = surfaces.Make(4, 4, NGfxPixelFormat::kRgb565);
    EXPECT_TRUE(source->Lock());
    // Filled with the reset colour, white, so any pixel that was copied would differ from the
    // destination's zeros.
    source->FillRect(0, 0, 4, 4);
    EXPECT_TRUE(destination->Lock());
    destination->Blit(0, 0, source.get(), {0, 0, 4, 4}, 0);
    destination->Unlock();
    source->Unlock();
    EXPECT_TRUE(PixelProbe(*destination).IsFilled({0, 0, 4, 4}, 0));
}

TEST(NGfxSurface, ColourKeysAreNativeValuesOrPaletteIndices)
{
    MemSurfaces surfaces;
    auto rgb = surfaces.Make(2, 2, NGfxPixelFormat::kRgb565);
    // The key is given with red in the low byte and stored in the surface's own format, where red
    // fills the top five bits: 0xFF becomes 0xF800. A high key of 0xFFFFFFFF makes the range end
    // at the low key.
    rgb->SetColorKey(0x0000FF, 0xFFFFFFFF);
    EXPECT_EQ(rgb->GetColorKeyLow(), 0xF800u);
    EXPECT_EQ(rgb->GetColorKeyHigh(), 0xF800u);
    auto indexed = surfaces.Make(2, 2, NGfxPixelFormat::kIndexed8);
    // On an indexed surface the number is a palette index and is kept as it is.
    indexed->SetColorKey(5, 0xFFFFFFFF);
    EXPECT_EQ(indexed->GetColorKeyLow(), 5u);
    EXPECT_EQ(indexed->GetColorKeyHigh(), 5u);
}

TEST(NGfxSurface, ResetColourIsWhiteAtEveryDepth)
{
    MemSurfaces surfaces;
    // White is all bits set in the surface's own format, except at 32 bits, where the top byte
    // stays 0. The indexed surface uses index 0xFF.
    const std::pair<uint32_t, uint32_t> cases[] = {{NGfxPixelFormat::kIndexed8, 0xFF},
                                                   {NGfxPixelFormat::kRgb565, 0xFFFF},
                                                   {NGfxPixelFormat::kRgb24, 0xFFFFFF},
                                                   {NGfxPixelFormat::kArgb32, 0xFFFFFF}};
    for (const auto& [formatId, white] : cases) {
        // Nine pixels make 9, 18, 27 or 36 bytes, so three of the four fills do not end on a
        // multiple of four bytes.
        auto surface = surfaces.Make(9, 1, formatId);
        EXPECT_EQ(surface->GetNativeColor(), white);
        EXPECT_TRUE(surface->Lock());
        surface->FillRect(0, 0, 9, 1);
        surface->Unlock();
        EXPECT_TRUE(PixelProbe(*surface).IsFilled({0, 0, 9, 1}, white)) << "format " << formatId;
    }
}

TEST(NGfxSurface, PalettesAreCopiedOrBorrowed)
{
    MemSurfaces surfaces;
    auto surface = surfaces.Make(2, 2, NGfxPixelFormat::kIndexed8);
    NGfxPaletteEntry entries[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // With true the surface keeps its own copy, so the change to the array below is not seen.
    surface->SetPalette(2, entries, true);
    entries[0].red = 99;
    NGfxPaletteEntry out[2];
    EXPECT_EQ(surface->GetPalette(out), 2u);
    EXPECT_EQ(out[0].red, 1);
    // With false the surface reads the caller's array, so later changes show through and the array
    // must outlive its use by the surface.
    surface->SetPalette(2, entries, false);
    entries[1].blue = 77;
    surface->GetPalette(out);
    EXPECT_EQ(out[1].blue, 77);
}

}  // namespace
