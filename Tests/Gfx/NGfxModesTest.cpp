/*
 * Checks how a driver lists, sorts and filters display modes, and what the memory-backed system
 * and its surfaces accept. The mode tests share a fixture that rebuilds one small driver for each
 * test, so a filter set in one cannot leak into another. The remaining tests go from a system to
 * an interface to a surface, or make surfaces directly through the MemSurfaces helper. Pixel
 * memory can be reached only between Lock and Unlock, so the drawing test keeps to that order.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Gfx/NGfxMemSurface.h"
#include "Gfx/NGfxMemSystem.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"

namespace {

// A driver with modes of 16 and 32 bits at three sizes, and one z format.
class HandMadeDriver : public ::testing::Test {
protected:
    // The sizes go in unsorted, each at 16 bits before 32, so the order the tests expect can only
    // come from SortModes. Three sizes by two formats give the six modes counted below.
    HandMadeDriver() : driver("hand made", NGfxDriver::k2D)
    {
        const uint32_t sizes[][2] = {{640, 480}, {1024, 768}, {800, 600}};
        for (const auto& size : sizes) {
            for (uint32_t formatId : {NGfxPixelFormat::kRgb565, NGfxPixelFormat::kArgb32}) {
                NGfxDisplayMode mode;
                mode.width = size[0];
                mode.height = size[1];
                mode.pixelFormatId = formatId;
                // The depth comes from the format record, so the two fields of a mode cannot
                // disagree.
                mode.depth = NGfxPixelFormat::Get(formatId)->bitsPerPixel;
                mode.fullScreen = 1;
                mode.pages = 0;
                driver.AddMode(mode);
            }
        }
        driver.AddDepthFormat({16, 0, 0});
        driver.SortModes();
    }

    NGfxDriver driver;
};

struct FindCase {
    const char* name;
    uint32_t width, height, depth;
    uint8_t fullScreen, anySize, zDepth;
    // Width x depth of every match, in order.
    std::vector<std::pair<uint32_t, uint32_t>> matches;
};

TEST_F(HandMadeDriver, FindModesKeepsTheSortedOrder)
{
    // The desktop depth is the 16 passed to FindModes. A request of depth 0 therefore finds only
    // 640x480x16 in a window, but both depths in full screen, the 32-bit one first. A height of 0
    // matches any height, and anySize makes the 1x1 of its row irrelevant.
    const FindCase cases[] = {
        {"640x480x0 in a window takes the desktop depth", 640, 480, 0, 0, 0, 0, {{640, 16}}},
        {"depth 0 in full screen takes any", 640, 480, 0, 1, 0, 0, {{640, 32}, {640, 16}}},
        {"any size", 1, 1, 16, 0, 1, 0, {{1024, 16}, {800, 16}, {640, 16}}},
        {"width only", 800, 0, 32, 1, 0, 0, {{800, 32}}},
        {"z depth 24 is not listed", 0, 0, 0, 1, 0, 24, {}},
        {"z depth 16 is", 640, 480, 16, 1, 0, 16, {{640, 16}}},
        {"no such size", 320, 200, 16, 1, 0, 0, {}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        NGfxDisplayMode request;
        request.width = c.width;
        request.height = c.height;
        request.depth = c.depth;
        request.fullScreen = c.fullScreen;
        request.anySize = c.anySize;
        request.zDepth = c.zDepth;
        std::vector<NGfxDisplayMode*> found;
        // Finding nothing is not a failure: the rows with no matches expect true and an empty list
        // as well.
        EXPECT_TRUE(driver.FindModes(&request, found, 16));
        std::vector<std::pair<uint32_t, uint32_t>> seen;
        for (const NGfxDisplayMode* mode : found)
            seen.emplace_back(mode->width, mode->depth);
        EXPECT_EQ(seen, c.matches);
    }
}

TEST_F(HandMadeDriver, SortsDeepestThenLargestAndFiltersInThatOrder)
{
    std::vector<NGfxDisplayMode*> all;
    // A null request lists every mode that passes the filter.
    driver.FindModes(nullptr, all, 16);
    ASSERT_EQ(all.size(), 6u);
    for (size_t i = 1; i < all.size(); ++i) {
        const NGfxDisplayMode& before = *all[i - 1];
        const NGfxDisplayMode& after = *all[i];
        EXPECT_TRUE(before.depth > after.depth ||
                    (before.depth == after.depth && before.width * before.height >= after.width * after.height));
        // The fixture never sets this field, so the driver has to enter itself as the owner of its
        // modes.
        EXPECT_EQ(after.driver, &driver);
    }
    // One size passes, at both depths, so two of the six modes remain and the 32-bit one still
    // leads.
    driver.SetFilter([](const NGfxDisplayMode& mode) { return mode.width == 800; });
    std::vector<NGfxDisplayMode*> filtered;
    driver.FindModes(nullptr, filtered, 16);
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0]->depth, 32u);
    // Clearing the filter brings all six modes back, so a filter may only hide modes and not
    // remove them.
    driver.SetFilter(nullptr);
    EXPECT_EQ(driver.GetUsableModes().size(), 6u);
}

TEST(NGfxMemSystem, ListsOneAdapterWithOneDriverAndMakesSurfaces)
{
    NGfxMemSystem system;
    EXPECT_STREQ(system.GetClassName(), "NGfxMemSystem");
    ASSERT_TRUE(system.Init());
    // A second Init has to succeed without listing the adapter again; the count of one below
    // depends on that.
    ASSERT_TRUE(system.Init());
    ASSERT_EQ(system.GetAdapterCount(), 1u);
    const NGfxDriverList& adapter = *system.GetAdapter(0);
    EXPECT_EQ(adapter.GetKindFlags(), 0x100u);
    EXPECT_EQ(adapter.GetName(), "NORVO memory driver");
    EXPECT_EQ(adapter.GetDescription(), "NORVO memory driver");
    ASSERT_EQ(adapter.GetDriverCount(), 1u);
    EXPECT_EQ(adapter.GetDriver(0)->GetName(), "NORVO memory device");
    EXPECT_EQ(adapter.GetDriver(0)->GetFlags(), 0x18);
    EXPECT_EQ(adapter.GetDriver(0)->GetModeCount(), 0u);

    NGfxInterface* videoInterface = system.CreateInterface(nullptr);
    ASSERT_NE(videoInterface, nullptr);
    EXPECT_STREQ(videoInterface->GetClassName(), "NGfxMemInterface");
    NGfxDisplayMode request;
    request.width = 640;
    // SetMode answers 0 and HasMode stays false, yet surfaces can still be made: this interface
    // needs no mode first.
    EXPECT_EQ(videoInterface->SetMode(request), 0);
    EXPECT_FALSE(videoInterface->HasMode());
    NGfxMemoryInfo info;
    EXPECT_FALSE(videoInterface->GetMemoryInfo(info));

    NGfxSurface* surface = videoInterface->CreateSurface(NGfxSurfaceDesc(33, 2, NGfxPixelFormat::kRgb565));
    ASSERT_NE(surface, nullptr);
    EXPECT_STREQ(surface->GetClassName(), "NGfxMemSurface");
    // 33 pixels of 2 bytes take 66 bytes, and the row is padded to 68, the next multiple of four.
    // The request gave no pitch, so the surface also sets the kPitch flag itself.
    EXPECT_EQ(surface->GetDesc().pitch, 68);
    EXPECT_TRUE(surface->GetDesc().Has(NGfxSurfaceDesc::kPitch));
    // Surfaces of the memory interface are not tracked; Close leaves them.
    EXPECT_TRUE(videoInterface->Close());
    // The surface is still valid after Close, so it has to be destroyed by hand, here before the
    // interface that made it.
    surface->Destroy();
    system.DestroyInterface(videoInterface);
    EXPECT_EQ(system.GetInterfaceCount(), 0u);
}

TEST(NGfxMemSurface, RefusesWhatPlainMemoryCannotBe)
{
    struct RefusalCase {
        const char* name;
        NGfxSurfaceDesc desc;
    };
    // Adds one flag or capability to a plain 4x4 16-bit description, so that each row built with
    // it has a single reason to be refused.
    auto with = [](uint32_t flag, uint32_t caps = 0) {
        NGfxSurfaceDesc desc(4, 4, NGfxPixelFormat::kRgb565);
        desc.flags |= flag;
        desc.caps |= caps;
        return desc;
    };
    NGfxSurfaceDesc noFormat(4, 4, 0);
    // Without this flag the description names no format at all, which is a different refusal from
    // an id that has no record, such as 999999.
    noFormat.flags &= ~NGfxSurfaceDesc::kPixelFormat;
    // Four 16-bit pixels need 8 bytes, two more than this pitch.
    NGfxSurfaceDesc narrowPitch(4, 4, NGfxPixelFormat::kRgb565, 6);
    // The 12-bit format is registered and has a valid id, but no raster table to draw with. A
    // width of 0x80000000 is one more than a signed 32-bit coordinate can hold, even though its
    // single 8-bit row would be only 2 GB.
    const RefusalCase cases[] = {
        {"texture caps", with(0, NGfxSurfaceDesc::kCapsTexture)},
        {"primary caps", with(0, NGfxSurfaceDesc::kCapsPrimarySurface)},
        {"destination key", with(NGfxSurfaceDesc::kDestColorKey)},
        {"alpha bits", with(NGfxSurfaceDesc::kAlphaBits)},
        {"mip-maps", with(NGfxSurfaceDesc::kMipMapCount)},
        {"texture stage", with(NGfxSurfaceDesc::kTextureStage)},
        {"no format", noFormat},
        {"format without a raster table", NGfxSurfaceDesc(4, 4, NGfxPixelFormat::FindOrRegister(0, 12, 0, 0, 0, 0))},
        {"unknown format", NGfxSurfaceDesc(4, 4, 999999)},
        {"row wider than its pitch", narrowPitch},
        {"size beyond memory", NGfxSurfaceDesc(0x7FFFFFFF, 0x7FFFFFFF, NGfxPixelFormat::kArgb32)},
        {"width beyond coordinates", NGfxSurfaceDesc(0x80000000u, 1, NGfxPixelFormat::kIndexed8)},
    };
    MemSurfaces surfaces;
    for (const RefusalCase& c : cases)
        EXPECT_EQ(surfaces.Make(c.desc), nullptr) << c.name;

    auto allowed = surfaces.Make(with(0, NGfxSurfaceDesc::kCapsVideoMemory | NGfxSurfaceDesc::kCapsOffScreenPlain));
    ASSERT_NE(allowed, nullptr);
    EXPECT_TRUE(allowed->GetDesc().caps & NGfxSurfaceDesc::kCapsSystemMemory) << "video memory becomes system memory";
}

TEST(NGfxMemSurface, BorrowedMemoryIsDrawnIntoAndOutlivesTheSurface)
{
    // Declared before the surfaces so that it outlives them; the surface draws straight into these
    // four rows of 8 bytes.
    std::vector<uint8_t> memory(4 * 8, 0);
    MemSurfaces surfaces;
    {
        NGfxSurfaceDesc desc(4, 4, NGfxPixelFormat::kRgb565, 8, memory.data());
        desc.flags |= NGfxSurfaceDesc::kSourceColorKey;
        // Colours carry red in the low byte. The surface converts the key to its own format, so
        // full red reads back as 0xF800 in 565.
        desc.sourceColorKey = 0x0000FF;
        auto surface = surfaces.Make(desc);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->GetColorKeyLow(), 0xF800u);
        EXPECT_EQ(surface->GetDesc().GetMemory(), nullptr) << "published only while locked";
        EXPECT_TRUE(surface->Lock());
        EXPECT_EQ(surface->GetDesc().GetMemory(), memory.data());
        // Both bytes are equal, so the result does not depend on byte order. The rectangle
        // excludes its right and bottom edges and covers the single pixel (1, 1), which is bytes
        // 10 and 11 of the memory.
        surface->SetColor(0x0303);
        surface->FillRect(1, 1, 2, 2);
        surface->Unlock();
    }
    const uint8_t row[8] = {0, 0, 3, 3, 0, 0, 0, 0};
    // Compared after the surface has gone out of scope: row 1 starts at byte 8 and has to keep
    // what was drawn.
    EXPECT_TRUE(std::equal(row, row + 8, memory.begin() + 8));
}

}  // namespace
