#include <gtest/gtest.h>

#include "Gfx/NGfxPixelFormat.h"
#include "Rules/AreaTables.h"
#include "SamplePark/SampleTypeArt.h"
#include "SamplePark/SampleTypes.h"
#include "Support/ParkArea.h"
#include "World/IsoObject.h"

namespace {

uint32_t Native(uint32_t colour)
{
    return NGfxPixelFormat::Get(NGfxPixelFormat::kRgb565)->ToNative(colour);
}

// Pixels of that value around a figure (its rectangle widened by its size).
int32_t CountNear(ParkArea& area, const IsoObject& figure, uint32_t value)
{
    const PlatRect& at = figure.GetScreenRect();
    int32_t count = 0;
    for (int32_t y = at.top - 48; y < at.top + 96; ++y) {
        for (int32_t x = at.left - 32; x < at.left + 64; ++x)
            count += area.At(x, y) == value;
    }
    return count;
}

TEST(ParkDrawTest, TheFloorABoothAndTheFigureWithItsShadowAreWhereTheWorldPutsThem)
{
    ParkArea area(IMAGE_RLE16_PATH);
    ASSERT_NE(area.booth, nullptr);
    ASSERT_NE(area.player, nullptr);
    area.Draw();
    const uint32_t ground = Native(SampleTypeArt::Ground(0));
    int32_t floor = 0;
    EXPECT_TRUE(area.page->Lock());
    for (int32_t y = 0; y < ParkArea::kHeight; ++y) {
        for (int32_t x = 0; x < ParkArea::kWidth; ++x)
            floor += area.page->GetPixel(x, y) == ground;
    }
    area.page->Unlock();
    EXPECT_GT(floor, ParkArea::kWidth * ParkArea::kHeight / 4);

    const PlatRect& booth = area.booth->GetScreenRect();
    EXPECT_EQ(area.At(booth.left + 6, booth.top + 28), Native(SampleTypeArt::Colour(SampleTypes::kBooth)));
    const PlatRect& player = area.player->GetScreenRect();
    EXPECT_EQ(area.At(player.left + 10, player.top + 20), Native(SampleTypeArt::Colour(AreaTables::PlayerFile(0))));

    // The shadow halves the floor under it; without shadows there is none.
    const uint32_t shaded = (ground >> 1) & 0x7BEF;
    EXPECT_GT(CountNear(area, *area.player, shaded), 20);
    area.m.settings.shadows = false;
    area.Draw();
    EXPECT_EQ(CountNear(area, *area.player, shaded), 0);
}

// Each character shows in its own colour (the dog on its body, the others on
// theirs), over a shadow that halves the floor beside it.
TEST(ParkDrawTest, EveryCharacterOfTheAreaShowsInItsColour)
{
    ParkArea area(IMAGE_RLE16_PATH);
    ASSERT_EQ(area.characters.size(), 7u);
    area.Draw();
    const uint32_t shaded = (Native(SampleTypeArt::Ground(0)) >> 1) & 0x7BEF;
    for (const ParkArea::Character& character : area.characters) {
        const PlatRect& at = character.object->GetScreenRect();
        const bool dog = character.type == AreaTables::DogFile();
        EXPECT_EQ(area.At(at.left + (dog ? 8 : 10), at.top + (dog ? 36 : 20)),
                  Native(SampleTypeArt::Colour(character.type)))
            << character.type;
        EXPECT_GT(CountNear(area, *character.object, shaded), 20) << character.type;
    }
}

}  // namespace
