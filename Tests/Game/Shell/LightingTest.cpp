/*
 * Checks the pass that brightens or darkens a page in cells of 8 by 8 pixels, using a grid of
 * light values and a table of colour components. A test sets grid values, fills a page and calls
 * Light, which locks the page and runs BeginLighting, ApplyLighting and EndLighting in that order.
 * The results are compared with values worked out by hand, or with ReferenceLighting, a slow and
 * direct form of the same calculation. The grid and the tables are global, so the fixture sets
 * them up again before each test.
 */
#include "Shell/Lighting.h"

#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxSurfaceDesc.h"
#include "Shell/LightGrid.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"

namespace {

// 6 x 5 lit cells: the pass leaves the lowest 7 cell rows alone.
constexpr int32_t kWidth = 48;
constexpr int32_t kHeight = 96;
// 96 / 8 - 7 = 5 cell rows, so pixel rows 0 to 39 are lit and rows 40 to 95 must keep their
// colour.
constexpr int32_t kLitRows = kHeight / 8 - 7;

class LightingTest : public ::testing::Test {
protected:
    // Puts the whole grid back to neutral as well, so values from an earlier test do not carry
    // over.
    LightingTest() { InitLightTables(); }

    static void SetCell(int32_t cx, int32_t cy, uint8_t value)
    {
        // Rows are a pitch apart, which is more than the number of cells in use across.
        GetLightGrid()[cy * GetLightGridPitch() + cx] = value;
    }
    // Sets the whole grid, not just the page's cells, because lighting a cell also reads its
    // neighbours to the right and below.
    static void FillGrid(uint8_t value) { std::memset(GetLightGrid(), value, size_t(kLightGridSize) * kLightGridSize); }

    static void Fill(NGfxSurface& page, uint32_t value)
    {
        EXPECT_TRUE(page.Lock());
        page.SetColor(value);
        page.FillRect(0, 0, page.GetWidth(), page.GetHeight());
        page.Unlock();
    }

    static void Light(NGfxSurface& page, bool dialogCurrent = false)
    {
        // A failed lock ends this helper only; the test that called it goes on.
        ASSERT_TRUE(page.Lock());
        BeginLighting(&page);
        ApplyLighting(dialogCurrent);
        EndLighting();
        page.Unlock();
    }

    static std::vector<uint32_t> All(NGfxSurface& page)
    {
        return PixelProbe(page).Read(NGfxRect{0, 0, page.GetWidth(), page.GetHeight()});
    }

    void Randomise(NGfxSurface& page, std::mt19937& random)
    {
        EXPECT_TRUE(page.Lock());
        for (int32_t y = 0; y < page.GetHeight(); ++y)
            for (int32_t x = 0; x < page.GetWidth(); ++x) {
                page.SetColor(random() & 0xFFFF);
                page.PutPixel(x, y);
            }
        page.Unlock();
    }

    MemSurfaces surfaces;
};

constexpr uint32_t kFormats[] = {NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb555};

TEST_F(LightingTest, ANeutralGridChangesNothing)
{
    std::mt19937 random(7);
    for (uint32_t format : kFormats) {
        auto page = surfaces.Make(kWidth, kHeight, format);
        Randomise(*page, random);
        const std::vector<uint32_t> before = All(*page);
        // Makes sure the page holds something: on an all zero page an unchanged result would prove
        // little.
        ASSERT_NE(before, std::vector<uint32_t>(before.size()));
        Light(*page);
        // Neutral cells have to be skipped, not looked up: table row 32 would clear the lowest
        // green bit of a 565 pixel and the pages would differ.
        EXPECT_EQ(All(*page), before) << "format " << format;
    }
}

TEST_F(LightingTest, HalfLightHalvesEachComponentOverThePlayfieldRows)
{
    struct Case {
        uint32_t format;
        uint16_t white;
        uint16_t halved;
    };
    // 31 becomes 15; 565 green keeps its upper 5 bits (31 -> 15, stored as 30).
    const Case cases[] = {{NGfxPixelFormat::kRgb565, 0xFFFF, (15 << 11) | (30 << 5) | 15},
                          {NGfxPixelFormat::kRgb555, 0x7FFF, (15 << 10) | (15 << 5) | 15}};
    for (const Case& c : cases) {
        // The table row is half the light value: 64 x 32 >> 7 = 16. Row 16 turns 31 into 16 x 31 /
        // 32 = 15, rounded down.
        FillGrid(32);
        auto page = surfaces.Make(kWidth, kHeight, c.format);
        Fill(*page, c.white);
        Light(*page);
        PixelProbe probe(*page);
        EXPECT_TRUE(probe.IsFilled(NGfxRect{0, 0, kWidth, kLitRows * 8}, c.halved));
        EXPECT_TRUE(probe.IsFilled(NGfxRect{0, kLitRows * 8, kWidth, kHeight}, c.white));
    }
}

TEST_F(LightingTest, TableRowsByLightValue)
{
    struct Case {
        const char* name;
        uint8_t light;
        uint32_t format;
        uint16_t before;
        uint16_t after;
    };
    const Case cases[] = {
        // Row 32 is the identity, but 565 green loses its lowest bit.
        {"row 32", 65, NGfxPixelFormat::kRgb565, 0xFFFF, 0xFFDF},
        {"row 32 in 555", 65, NGfxPixelFormat::kRgb555, 0x7FFF, 0x7FFF},
        // (81 + 40 x 10) / 32 = 15.
        {"row 40", 80, NGfxPixelFormat::kRgb565, (10 << 11) | (20 << 5) | 10, (15 << 11) | (30 << 5) | 15},
        {"row 40 in 555", 80, NGfxPixelFormat::kRgb555, (10 << 10) | (10 << 5) | 10, (15 << 10) | (15 << 5) | 15},
        {"row 63", 127, NGfxPixelFormat::kRgb565, 0x0000, 0xFFDF},
        {"row 63 in 555", 127, NGfxPixelFormat::kRgb555, 0x0000, 0x7FFF},
        {"row 0", 0, NGfxPixelFormat::kRgb565, 0xFFFF, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With equal values everywhere the interpolation changes nothing, and the row is the light
        // halved: 65 gives 32, 80 gives 40 and 127 gives 63. Row 32 is reached with 65 because
        // cells at 64 are skipped.
        FillGrid(c.light);
        auto page = surfaces.Make(kWidth, kHeight, c.format);
        Fill(*page, c.before);
        Light(*page);
        EXPECT_TRUE(PixelProbe(*page).IsFilled(NGfxRect{0, 0, kWidth, kLitRows * 8}, c.after));
    }
}

TEST_F(LightingTest, ALitCellRampsTowardsItsNeutralNeighbour)
{
    // Column 0 at 32, column 1 neutral, in every row: the light of column x
    // of cell 0 is 2048 + 256 x, its table row 16 + 2x.
    for (int32_t cy = 0; cy < kLitRows + 1; ++cy)
        SetCell(0, cy, 32);
    // One grid row more than the lit ones was set above, since the last lit row interpolates
    // towards the row beneath it. Otherwise its light would also change from top to bottom.
    auto page = surfaces.Make(kWidth, kHeight, NGfxPixelFormat::kRgb555);
    Fill(*page, 0x7FFF);
    Light(*page);
    PixelProbe probe(*page);
    for (int32_t x = 0; x < 8; ++x) {
        // For rows up to 32 the table is row x component / 32, rounded down. Column 0 uses row 16
        // and gives 15; column 7 uses row 30 and gives 930 / 32 = 29.
        const uint32_t component = uint32_t((16 + 2 * x) * 31) >> 5;
        const uint32_t expected = component << 10 | component << 5 | component;
        EXPECT_TRUE(probe.IsFilled(NGfxRect{x, 0, x + 1, kLitRows * 8}, expected)) << "column " << x;
    }
    // Cell 1 is neutral itself, so it is left alone even though its left neighbour is darker.
    EXPECT_TRUE(probe.IsFilled(NGfxRect{8, 0, kWidth, kHeight}, 0x7FFF));

    // While a dialog is current, each cell is lit flat by its own value.
    Fill(*page, 0x7FFF);
    // Flat light takes 64 x 32 for the whole cell, so all 8 columns use row 16 and become 15.
    Light(*page, true);
    EXPECT_TRUE(probe.IsFilled(NGfxRect{0, 0, 8, kLitRows * 8}, (15 << 10) | (15 << 5) | 15));
    EXPECT_TRUE(probe.IsFilled(NGfxRect{8, 0, kWidth, kHeight}, 0x7FFF));
}

// The pass written plainly: the bilinear light per pixel and one table
// lookup per component.
void ReferenceLighting(std::vector<uint32_t>& pixels, int32_t width, int32_t height, bool is555, bool flat)
{
    const LightComponentTable& table = GetLightComponentTable();
    const uint8_t* grid = GetLightGrid();
    for (int32_t cy = 0; cy < height / 8 - 7; ++cy)
        for (int32_t cx = 0; cx < width / 8; ++cx) {
            const int32_t l = grid[cy * 128 + cx];
            const int32_t r = grid[cy * 128 + cx + 1];
            const int32_t b = grid[(cy + 1) * 128 + cx];
            const int32_t d = grid[(cy + 1) * 128 + cx + 1];
            // Only the cell's own value decides. A neutral cell keeps its pixels even when the
            // neighbours it would interpolate towards are not neutral.
            if (l == 64)
                continue;
            for (int32_t y = 0; y < 8; ++y)
                for (int32_t x = 0; x < 8; ++x) {
                    // The same as weighting l, r, b and d by (8-x)(8-y), x(8-y), (8-x)y and xy.
                    // These weights are never negative and add up to 64, so grid values up to 127
                    // give at most 8128.
                    const int32_t v =
                        flat ? 64 * l : 64 * l + 8 * x * (r - l) + 8 * y * (b - l) + x * y * (l + d - b - r);
                    // With v between 0 and 8128 the row lies between 0 and 63. Larger grid values
                    // would run past the rows used here.
                    const auto& row = table[size_t(v >> 7)];
                    uint32_t& p = pixels[size_t((cy * 8 + y) * width + cx * 8 + x)];
                    // 555 has three components of 5 bits. In 565 only the upper 5 bits of green
                    // are looked up and the lowest is written as 0.
                    if (is555)
                        p = uint32_t(row[(p >> 10) & 31] << 10 | row[(p >> 5) & 31] << 5 | row[p & 31]);
                    else
                        p = uint32_t(row[p >> 11] << 11 | row[(p >> 6) & 31] << 6 | row[p & 31]);
                }
        }
}

TEST_F(LightingTest, EqualsThePlainTableFormOnRandomPagesAndGrids)
{
    // The fixed seed gives the same pages and grids on each run, so a failure can be repeated.
    std::mt19937 random(2024);
    constexpr int32_t width = 160;
    constexpr int32_t height = 136;
    for (uint32_t format : kFormats)
        for (bool flat : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << format << (flat ? ", flat" : ""));
            // At least about a quarter of the cells are neutral, so skipped cells lie next to lit
            // ones. The rest stay below 128, as the table rows require.
            for (int32_t i = 0; i < kLightGridSize * kLightGridSize; ++i)
                GetLightGrid()[i] = random() % 4 == 0 ? kLightNeutral : uint8_t(random() % 128);
            auto page = surfaces.Make(width, height, format);
            Randomise(*page, random);
            std::vector<uint32_t> expected = All(*page);
            // Works on the copy taken before the page is lit, so both forms start from the same
            // pixels.
            ReferenceLighting(expected, width, height, format == NGfxPixelFormat::kRgb555, flat);
            Light(*page, flat);
            EXPECT_EQ(All(*page), expected);
        }
}

TEST_F(LightingTest, VideoMemoryPagesGiveTheSamePixelsThroughTheScratchCopy)
{
    std::mt19937 random(5);
    for (int32_t i = 0; i < kLightGridSize * kLightGridSize; ++i)
        GetLightGrid()[i] = random() % 3 == 0 ? kLightNeutral : uint8_t(random() % 128);
    // 11 columns: the last group of four cells is short.
    constexpr int32_t width = 88;
    auto plain = surfaces.Make(width, kHeight, NGfxPixelFormat::kRgb565);
    NGfxSurfaceDesc desc(width, kHeight, NGfxPixelFormat::kRgb565);
    desc.caps |= NGfxSurfaceDesc::kCapsVideoMemory;
    auto video = surfaces.Make(desc);
    ASSERT_TRUE(video);
    // If the surface had lost this flag, both pages would be of the same kind and the comparison
    // would say nothing about video memory.
    ASSERT_TRUE(video->GetDesc().caps & NGfxSurfaceDesc::kCapsVideoMemory);
    Randomise(*plain, random);
    const std::vector<uint32_t> before = All(*plain);
    EXPECT_TRUE(video->Lock());
    // The pixels are in row order, 88 to a row: index 90 is x 2, y 1.
    for (size_t i = 0; i < before.size(); ++i) {
        video->SetColor(before[i]);
        video->PutPixel(int32_t(i % width), int32_t(i / width));
    }
    video->Unlock();
    ASSERT_EQ(All(*video), before);
    Light(*plain);
    Light(*video);
    // Guards against both pages being equal merely because neither was lit.
    EXPECT_NE(All(*plain), before);
    EXPECT_EQ(All(*video), All(*plain));
}

TEST_F(LightingTest, OnlyALockedSixteenBitPageIsLit)
{
    // Light 0 would turn each lit pixel black, so a page that is still white was not touched.
    FillGrid(0);
    auto page = surfaces.Make(kWidth, kHeight, NGfxPixelFormat::kRgb565);
    Fill(*page, 0xFFFF);
    // The page is not locked here, so all three calls have to pass without changing it. The 32-bit
    // page below is locked but has the wrong depth.
    BeginLighting(page.get());
    ApplyLighting(false);
    EndLighting();
    auto wide = surfaces.Make(kWidth, kHeight, NGfxPixelFormat::kArgb32);
    Fill(*wide, 0xFFFFFFFF);
    Light(*wide);
    EXPECT_TRUE(PixelProbe(*page).IsFilled(NGfxRect{0, 0, kWidth, kHeight}, 0xFFFF));
    EXPECT_TRUE(PixelProbe(*wide).IsFilled(NGfxRect{0, 0, kWidth, kHeight}, 0xFFFFFFFF));
}

TEST(LightGridTest, TablesAtStartUp)
{
    // This test has no fixture. It spoils one cell first, so the check below shows that
    // InitLightTables resets the grid and does not just find it neutral.
    GetLightGrid()[5] = 3;
    InitLightTables();
    EXPECT_EQ(GetLightGrid()[5], kLightNeutral);
    EXPECT_EQ(GetLightGrid()[kLightGridSize * kLightGridSize - 1], kLightNeutral);
    EXPECT_EQ(GetLightGridPitch(), 128);
    EXPECT_EQ(GetLightGridWidth(), 84);
    EXPECT_EQ(GetLightGridHeight(), 64);
    const LightComponentTable& table = GetLightComponentTable();
    EXPECT_EQ(table[32][17], 17);
    EXPECT_EQ(table[16][31], 15);
    EXPECT_EQ(table[40][10], 15);
    EXPECT_EQ(table[63][0], 31);
    // Row 33 brightens, but a full component has no room left and stays at 31 instead of running
    // into the next one.
    EXPECT_EQ(table[33][31], 31);
}

}  // namespace
