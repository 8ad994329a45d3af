/*
 * Checks how the shade map manager fills the shared light grid. Each test writes small bitmaps of
 * one value into a temporary folder, makes a manager on that folder, builds the grid for a dialog
 * number and a playfield, and reads single cells back. The maps are read when the manager is made,
 * so the files have to be written first. Cells are compared with the map's value, the neutral
 * light, the dimmed light or the untouched marker.
 */
#include "Shell/ShadeMapManager.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "SamplePark/SampleShadeMaps.h"
#include "Shell/LightGrid.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace {

// A value the build never writes, to see which cells it leaves.
constexpr uint8_t kUntouched = 99;
// 424 pixels high gives the 53 rows the tests count on, at 8 pixels to a cell: rows 0 to 52 belong
// to the playfield.
const PlatRect kPlayfield{0, 0, 640, 424};

class ShadeMapManagerTest : public ::testing::Test {
protected:
    // The grid is shared by the whole program, so what an earlier test built is overwritten before
    // each test.
    ShadeMapManagerTest() { std::memset(GetLightGrid(), kUntouched, size_t(kLightGridSize) * kLightGridSize); }

    void WriteMap(int32_t map, int32_t width, int32_t height, uint8_t value)
    {
        ASSERT_TRUE(SampleShadeMaps::WriteMap(folder.HostPath(ShadeMapManager::kFiles[size_t(map)]), width, height,
                                              [value](int32_t, int32_t) { return value; }));
    }
    // The three maps that are used, each of one value.
    void WriteFlatMaps()
    {
        WriteMap(ShadeMapManager::mapNormal, 84, 60, 10);
        WriteMap(ShadeMapManager::mapBoxSmall, 84, 60, 20);
        WriteMap(ShadeMapManager::mapBoxLarge, 84, 60, 30);
    }
    // The missing-file messages appear as soon as this returns, so maps written later are not seen
    // by the manager. The folder is handed over with a closing slash.
    ShadeMapManager Make() const { return ShadeMapManager(NSysString((folder.Path() + "/").c_str())); }

    // The grid is stored row by row; cx is the column and cy the row. Neither is checked against
    // the grid's size.
    static uint8_t Cell(int32_t cx, int32_t cy) { return GetLightGrid()[cy * kLightGridSize + cx]; }

    TempFolder folder;
};

TEST_F(ShadeMapManagerTest, TheDialogChoosesTheShadeMap)
{
    WriteFlatMaps();
    LogCapture log;
    ShadeMapManager manager = Make();
    EXPECT_TRUE(manager.GetChaseLighting());
    struct Case {
        int32_t dialog;
        uint8_t light;
    };
    std::vector<Case> cases = {{0, 10}, {3400, 30}, {4500, 30}, {3200, 20}, {4000, 20}};
    for (int32_t neutral : {3100, 3500, 3800, 4200, 4300, 4400, 4650, 4750, 4800, 4850, 4925, 4928})
        cases.push_back({neutral, kLightNeutral});
    for (const Case& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog));
        // Refilled for each case, or cells left from the case before could pass for ones this
        // build wrote.
        std::memset(GetLightGrid(), kUntouched, size_t(kLightGridSize) * kLightGridSize);
        manager.BuildLightGrid(c.dialog, &kPlayfield);
        // The map covers 84 x 60 cells; the rest of the playfield's 53 rows is
        // dimmed, and the rows below them are left.
        EXPECT_EQ(Cell(0, 0), c.light);
        EXPECT_EQ(Cell(83, 52), c.light);
        if (c.light == kLightNeutral) {
            EXPECT_EQ(Cell(127, 52), kLightNeutral);
            EXPECT_EQ(Cell(0, 53), kUntouched);
        } else {
            EXPECT_EQ(Cell(84, 0), ShadeMapManager::kDimmed);
            EXPECT_EQ(Cell(127, 52), ShadeMapManager::kDimmed);
            // The map is copied over its full 60 rows, past the playfield's 53, while the dimming
            // to its right stops with the playfield. So in row 59 column 0 is lit and column 84 is
            // untouched.
            EXPECT_EQ(Cell(0, 59), c.light);
            EXPECT_EQ(Cell(84, 59), kUntouched);
        }
    }
    // Only the two unused maps are missing.
    EXPECT_EQ(log.Text().find("shademap"), std::string::npos) << log.Text();
}

TEST_F(ShadeMapManagerTest, WithoutChaseLightingOrAPlayfieldTheGridIsNeutral)
{
    WriteFlatMaps();
    ShadeMapManager manager = Make();
    manager.SetChaseLighting(false);
    manager.BuildLightGrid(0, &kPlayfield);
    EXPECT_EQ(Cell(0, 0), kLightNeutral);
    EXPECT_EQ(Cell(127, 52), kLightNeutral);
    EXPECT_EQ(Cell(0, 53), kUntouched);

    manager.SetChaseLighting(true);
    // Without a playfield there is no row to stop at, and the whole grid becomes neutral down to
    // its last cell.
    manager.BuildLightGrid(0, nullptr);
    EXPECT_EQ(Cell(0, 0), kLightNeutral);
    EXPECT_EQ(Cell(127, 127), kLightNeutral);
}

TEST_F(ShadeMapManagerTest, MapsStayInsideTheGridAndTheTable)
{
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        uint8_t value;
        PlatRect playfield;
        // The last cell copied and the first one right of the copy.
        uint8_t inside;
        uint8_t right;
    };
    // Each case pushes one limit: a value above 127, a map narrower, taller or wider than what is
    // copied, and a playfield of 4000 pixels, 500 rows, which is more than the grid has.
    const Case cases[] = {
        {"bright values light as 127", 84, 60, 200, kPlayfield, 127, ShadeMapManager::kDimmed},
        {"a narrow map", 40, 60, 50, kPlayfield, 50, ShadeMapManager::kDimmed},
        {"a tall map", 84, 300, 50, kPlayfield, 50, ShadeMapManager::kDimmed},
        {"a wide map gives the screen's cells and margin", 300, 20, 50, kPlayfield, 50, ShadeMapManager::kDimmed},
        {"a playfield below the grid", 84, 60, 50, PlatRect{0, 0, 640, 4000}, 50, ShadeMapManager::kDimmed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(GetLightGrid(), kUntouched, size_t(kLightGridSize) * kLightGridSize);
        WriteMap(ShadeMapManager::mapNormal, c.width, c.height, c.value);
        // The map's file was just rewritten, so a new manager is needed to read it.
        ShadeMapManager manager = Make();
        manager.BuildLightGrid(0, &c.playfield);
        // The copy is as wide as the map or the grid's used width, whichever is less. The 40 wide
        // map is copied up to column 39, and column 40 must be dimmed.
        const int32_t copied = std::min(c.width, GetLightGridWidth());
        EXPECT_EQ(Cell(copied - 1, std::min(c.height, kLightGridSize) - 1), c.inside);
        EXPECT_EQ(Cell(copied, 0), c.right);
    }
}

TEST_F(ShadeMapManagerTest, MapsThatDoNotLoadAreLoggedAndDimOnly)
{
    // The normal map as a 16-bit picture, the others missing.
    NGfxImageDesc desc;
    desc.width = 84;
    desc.height = 60;
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = NGfxImageDesc::kRaw;
    NGfxImage image;
    ASSERT_TRUE(image.Create(desc, nullptr, true, nullptr, false));
    std::memset(image.GetPixels(), 0, image.GetDesc().dataSize);
    // The picture itself is written without error, so what fails later is loading a 16-bit picture
    // as a shade map.
    ASSERT_EQ(NGfxWriteBmpFile(&image, folder.HostPath("shademap_normal.bmp").c_str()), 0);

    LogCapture log;
    ShadeMapManager manager = Make();
    const std::string text = log.Text();
    for (const char* name : ShadeMapManager::kFiles)
        EXPECT_NE(text.find(name), std::string::npos) << name;
    // One line for each of the five files, the wrong one and the missing ones alike.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
    // These three dialogs ask for the normal, small and large map in turn. A map that did not load
    // gives dimmed cells, not neutral ones.
    for (int32_t dialog : {0, 3200, 3400}) {
        manager.BuildLightGrid(dialog, &kPlayfield);
        EXPECT_EQ(Cell(0, 0), ShadeMapManager::kDimmed);
    }
}

TEST_F(ShadeMapManagerTest, LightSourcesKeepTheirParameters)
{
    ShadeMapManager manager = Make();
    LightSources& sources = manager;
    sources.AddLight(nullptr, 0x12, 0x34, 0x56);
    ASSERT_EQ(manager.GetLights().size(), 1u);
    // The three bytes are not packed in argument order: the second goes on top, then the first,
    // then the third, so 0x12, 0x34, 0x56 become 0x341256.
    EXPECT_EQ(manager.GetLights()[0].parameters, 0x341256u);
}

}  // namespace
