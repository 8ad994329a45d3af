#include <gtest/gtest.h>

#include <memory>

#include "Base/ImageRLE16.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Rules/ObjectDrawLayer.h"
#include "Rules/World.h"
#include "SamplePark/SampleTypeArt.h"
#include "Support/FakeClock.h"
#include "Support/GameMachine.h"
#include "Support/MemSurfaces.h"
#include "Support/ParkFolder.h"
#include "UI/SurfaceDrawTarget.h"
#include "World/ObjectType.h"
#include "World/ResourceManager.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;
constexpr uint32_t kClear = 0xFFFF;

uint32_t Native(uint32_t colour)
{
    return NGfxPixelFormat::Get(NGfxPixelFormat::kRgb565)->ToNative(colour);
}

// A game of the park with its pictures whose world draws through the object
// layer onto a memory page, as the program's playfield does.
class ParkGame {
public:
    ParkGame() : m_park(ParkFolder::kGameParts | SamplePark::kPictures)
    {
        EXPECT_TRUE(ImageRLE16::Install(IMAGE_RLE16_PATH));
        ResourceManager::Get()->SetDisplayFormat(NGfxPixelFormat::kRgb565);
        machine.makeOverlay = [this](World& world) {
            auto layer = std::make_unique<ObjectDrawLayer>(m_target, machine.settings);
            layer->SetWorld(&world);
            return std::unique_ptr<WorldOverlay>(std::move(layer));
        };
    }
    ~ParkGame() { ImageRLE16::Uninstall(); }

    // A cleared page, then the world's two passes.
    void Draw()
    {
        EXPECT_TRUE(page->Lock());
        page->SetColor(kClear);
        page->FillRect(0, 0, kWidth, kHeight);
        page->Unlock();
        machine.GetWorld().Draw();
    }

    // The page's pixel at a point of the world's screen.
    uint32_t At(int32_t x, int32_t y)
    {
        const PlatRect& visible = machine.GetWorld().VisibleRect();
        return PageAt(x - visible.left, y - visible.top);
    }

    uint32_t PageAt(int32_t x, int32_t y)
    {
        EXPECT_TRUE(page->Lock());
        const uint32_t pixel = page->GetPixel(x, y);
        page->Unlock();
        return pixel;
    }

    // Pixels of that value around a figure (its rectangle widened by its size).
    int32_t CountNear(const IsoObject& figure, uint32_t value)
    {
        const PlatRect& at = figure.GetScreenRect();
        int32_t count = 0;
        for (int32_t y = at.top - 48; y < at.top + 96; ++y) {
            for (int32_t x = at.left - 32; x < at.left + 64; ++x)
                count += At(x, y) == value;
        }
        return count;
    }

private:
    ParkFolder m_park;
    MemSurfaces m_surfaces;

public:
    FakeClock clock{1000};
    MemSurfaces::Surface page = m_surfaces.Make(kWidth, kHeight, NGfxPixelFormat::kRgb565);
    GameMachine machine{m_park.Types()};

private:
    SurfaceDrawTarget m_target{[this] { return page.get(); }};
};

// The first frames of a game drawn by the world: its area's ground fills
// much of the playfield, the current player stands in its colour over its
// shadow, and nothing is drawn below the playfield. Without shadows the
// player has none.
TEST(ParkGameDrawTest, TheWorldDrawsItsAreaAndTheCurrentPlayerInThePlayfield)
{
    ParkGame game;
    game.machine.NewGame(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 11));
    // As the frame loop does: the update, then the draw (the first draw
    // tells the world its playfield's size).
    for (int32_t frame = 0; frame < 3; ++frame) {
        game.clock.Advance(16);
        ASSERT_TRUE(game.machine.Frame());
        game.Draw();
    }
    World& world = game.machine.GetWorld();
    const RufkinObject* player = world.GetCurrentPlayerObject();
    ASSERT_NE(player, nullptr);

    const uint32_t ground = Native(SampleTypeArt::Ground(world.CurrentArea()));
    const PlatRect playfield = game.machine.ui.viewRect;
    int32_t floor = 0;
    int32_t below = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint32_t pixel = game.PageAt(x, y);
            floor += pixel == ground;
            below += y >= playfield.bottom && pixel != kClear;
        }
    }
    EXPECT_GT(floor, kWidth * playfield.bottom / 4);
    EXPECT_EQ(below, 0);

    const PlatRect& at = player->GetScreenRect();
    EXPECT_EQ(game.At(at.left + 10, at.top + 20), Native(SampleTypeArt::Colour(player->GetType()->GetName())));
    const uint32_t shaded = (ground >> 1) & 0x7BEF;
    EXPECT_GT(game.CountNear(*player, shaded), 20);
    game.machine.settings.shadows = false;
    game.Draw();
    EXPECT_EQ(game.CountNear(*player, shaded), 0);
}

}  // namespace
