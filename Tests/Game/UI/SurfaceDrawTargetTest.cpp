/*
 * Draws through a SurfaceDrawTarget onto a small 565 page in memory and reads single pixels back
 * to see where an image lands. Other checks set origin, view and clip and compare the state that
 * comes back, or use a target whose callback supplies no surface. View coordinates reach the page
 * as origin plus the distance from the view's top-left corner.
 */
#include <gtest/gtest.h>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Support/MemSurfaces.h"
#include "Sys/NSysRef.h"
#include "UI/SurfaceDrawTarget.h"

namespace {

// A raw 565 image of 2 x 2: 0x1111, 0 (the key), 0x3333, 0x4444.
NSysRef<NGfxImage> Tile()
{
    NGfxImageDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = NGfxImageDesc::kRaw;
    NSysRef<NGfxImage> image(new NGfxImage);
    EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    const uint16_t pixels[4] = {0x1111, 0, 0x3333, 0x4444};
    for (int32_t y = 0; y < 2; ++y) {
        // The pitch counts bytes and may exceed the two pixels of a row, so each row is found in
        // bytes before the cast.
        auto* row = reinterpret_cast<uint16_t*>(image->GetPixels() + size_t(y) * image->GetDesc().pitch);
        row[0] = pixels[2 * y];
        row[1] = pixels[2 * y + 1];
    }
    return image;
}

class SurfaceDrawTargetTest : public testing::Test {
protected:
    MemSurfaces m_surfaces;
    // Declared after m_surfaces, because members are initialised in declaration order and this one
    // is made by it.
    MemSurfaces::Surface m_page = m_surfaces.Make(32, 24, NGfxPixelFormat::kRgb565);
    SurfaceDrawTarget m_target{[this] { return m_page.get(); }};

    // Reads at plain page coordinates: the reset removes the origin and clip a test has set, and
    // the saved state is put back so that the next draw still uses them.
    uint32_t PixelAt(int32_t x, int32_t y)
    {
        NGfxSurfaceState saved;
        m_page->GetState(saved);
        m_page->Reset();
        EXPECT_TRUE(m_page->Lock());
        const uint32_t pixel = m_page->GetPixel(x, y);
        m_page->Unlock();
        m_page->SetState(saved);
        return pixel;
    }
};

TEST_F(SurfaceDrawTargetTest, StateIsTheSurfacesOriginViewAndClip)
{
    EXPECT_TRUE(m_target.SetOrigin(4, 3));
    m_target.SetViewRect({100, 50, 120, 66});
    EXPECT_TRUE(m_target.SetClipRect({102, 52, 200, 200}));
    const DrawTarget::State state = m_target.GetState();
    EXPECT_EQ(state.originX, 4);
    EXPECT_EQ(state.originY, 3);
    EXPECT_EQ(state.view, (PlatRect{100, 50, 120, 66}));
    EXPECT_EQ(state.clip, (PlatRect{102, 52, 120, 66}));  // cut to the view
    EXPECT_EQ(m_page->GetOriginX(), 4);

    m_target.SetState({});
    EXPECT_EQ(m_target.GetState(), DrawTarget::State{});
    m_target.SetState(state);
    EXPECT_EQ(m_target.GetState(), state);
}

TEST_F(SurfaceDrawTargetTest, AnImageDrawsAtItsViewPointWithTheLayersFlags)
{
    // Clears origin and clip first, so the fill covers the whole page.
    m_page->Reset();
    EXPECT_TRUE(m_page->Lock());
    m_page->SetColor(0x7777);
    m_page->FillRect(0, 0, 32, 24);
    m_page->Unlock();
    m_target.SetOrigin(4, 3);
    m_target.SetViewRect({100, 50, 120, 66});
    m_target.SetClipRect({100, 50, 120, 66});
    const NSysRef<NGfxImage> tile = Tile();
    // Lands at x = 4 + (110 - 100) = 14 and y = 3 + (60 - 50) = 13.
    m_target.DrawImage(*tile, 110, 60, 0);
    EXPECT_EQ(PixelAt(14, 13), 0x1111u);  // origin + (point - view top-left)
    // Without the colour-key flag the key pixel is drawn like the others.
    EXPECT_EQ(PixelAt(15, 13), 0u);
    EXPECT_EQ(PixelAt(15, 14), 0x4444u);
    EXPECT_EQ(PixelAt(13, 13), 0x7777u);

    // The colour-key flag skips the key pixel.
    m_target.DrawImage(*tile, 100, 50, int32_t(NGfxImage::kColorKey));
    EXPECT_EQ(PixelAt(4, 3), 0x1111u);
    EXPECT_EQ(PixelAt(5, 3), 0x7777u);

    // Outside the clip nothing lands.
    m_target.SetClipRect({100, 50, 101, 51});
    // Would start at page pixel (4, 8), but the clip is a single pixel at the view's corner.
    m_target.DrawImage(*tile, 100, 55, 0);
    EXPECT_EQ(PixelAt(4, 8), 0x7777u);
}

// The setters that return a result report false; the others must simply return, and the state
// stays at its default.
TEST(SurfaceDrawTargetNoPageTest, WithoutASurfaceNothingHappens)
{
    SurfaceDrawTarget target([] { return static_cast<NGfxSurface*>(nullptr); });
    EXPECT_FALSE(target.SetOrigin(1, 1));
    EXPECT_FALSE(target.SetClipRect({0, 0, 4, 4}));
    target.SetViewRect({0, 0, 4, 4});
    target.SetState({});
    EXPECT_EQ(target.GetState(), DrawTarget::State{});
    const NSysRef<NGfxImage> tile = Tile();
    target.DrawImage(*tile, 0, 0, 0);
}

}  // namespace
