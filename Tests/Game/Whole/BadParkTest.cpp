#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Rules/AreaTables.h"
#include "SamplePark/SampleArea.h"
#include "SamplePark/SamplePark.h"
#include "Support/FatalExitCapture.h"
#include "Support/HeadlessGame.h"
#include "World/IsoObject.h"
#include "World/WorldContainer.h"

namespace {

// The property codes of the trap component start tiles.
constexpr int32_t kFirstTrapStartCode = 500;
constexpr int32_t kLastTrapStartCode = 515;

void RemoveLevels(ParkFolder& park)
{
    for (int32_t area = 0; area < kAreas; ++area)
        std::filesystem::remove(park.Folder().HostPath(std::string("Levels/") + AreaTables::LevelFile(area)));
}

// Every level written again without its trap component start tiles.
void RemoveTrapStartTiles(ParkFolder& park)
{
    for (int32_t area = 0; area < kAreas; ++area) {
        WorldContainer world(&park.Types());
        ASSERT_TRUE(SampleArea::Build(area, world, park.Types())) << area;
        for (int32_t i = world.GetObjectCount() - 1; i >= 0; --i) {
            IsoObject* object = world.GetObject(i);
            for (int32_t code = kFirstTrapStartCode; code <= kLastTrapStartCode; ++code) {
                if (object->GetProperties().Find(code)) {
                    world.RemoveObject(i);
                    delete object;
                    break;
                }
            }
        }
        ASSERT_TRUE(SamplePark::WriteWorld(world, SamplePark::LevelPath(park.Folder().Path(), area))) << area;
    }
}

}  // namespace

// A park that cannot be played ends the program on the first area it cannot
// set up, through the fatal handler, with the message that says why: without
// its levels the message table's message 0 with the level's path, without
// trap component start tiles the level's own text.
TEST(WholeGameBadPark, ABrokenParkIsAFatalExitWithItsMessage)
{
    struct Case {
        const char* name;
        void (*damage)(ParkFolder&);
        const char* message;
    };
    const Case cases[] = {
        {"no levels", RemoveLevels, "The park area .\\Levels\\"},
        {"no trap start tiles", RemoveTrapStartTiles,
         "There are not enough trap component start tiles for this level!\nNeed a new level with more start tiles."},
    };
    for (const Case& c : cases) {
        HeadlessGame game;
        c.damage(game.Park());
        FatalExitCapture fatal;
        game.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindEasyComputer, 0, 3));
        for (int64_t frame = 0; frame < HeadlessGame::kTurnFrames && fatal.Messages().empty(); ++frame) {
            if (!game.Frame())
                break;
        }
        ASSERT_FALSE(fatal.Messages().empty()) << c.name;
        EXPECT_EQ(fatal.Messages().front().rfind(c.message, 0), 0u) << c.name << ": " << fatal.Messages().front();
    }
}
