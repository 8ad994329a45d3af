#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AI/Mobile_AI.h"
#include "AI/WorldPlayer.h"
#include "Plat/PlatLittleEndian.h"
#include "Rules/SavedGameExtension.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Support/SaveReplay.h"
#include "World/RufkinObject.h"

using namespace SaveReplay;

// Save points drawn per game, to keep the test quick.
constexpr size_t kSavePoints = 16;

// Scenes where loads once went astray, per game: besides the drawn points,
// the first end of turn at which each stands is tried in its game.
struct KnownScene {
    uint32_t seed;
    Scene scene;
};
constexpr KnownScene kKnownScenes[] = {
    // A fresh area after the dog drew its follow distance, once from the
    // presentation's generator.
    {204, FreshAreaAfterADogDraw},
    // A kept area where the dog follows a player whose turn it is not.
    {20, KeptDogFollowingAnother},
};

// Loads a whole game at drawn ends of turn, at the first end of turn of each
// known scene of its seed, after its first phantom and after each phantom cut
// short: each load plays on as the whole game.
void ExpectLoadsPlayOn(const WholeGame& whole, uint32_t seed)
{
    std::vector<size_t> points = DrawnPoints(whole, seed, kSavePoints);
    ASSERT_FALSE(points.empty());
    for (const KnownScene& known : kKnownScenes) {
        if (known.seed != seed)
            continue;
        const size_t turn = FirstScene(whole.turns, known.scene);
        ASSERT_NE(turn, 0u) << "the game never meets its known scene: pick another game for it";
        points.push_back(turn);
    }
    // Every game sees the phantom, as the program shows it. Saved after its
    // first showing, and after each that was cut short, the villain must be
    // where the loaded game has it, with nothing left to play.
    ASSERT_FALSE(whole.phantoms.empty());
    points.push_back(whole.phantoms.front());
    points.insert(points.end(), whole.phantomsCut.begin(), whole.phantomsCut.end());
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (const size_t turn : points) {
        if (turn >= whole.turns.size())
            continue;
        EXPECT_EQ(FirstDifference(whole, turn, seed), 0) << "saved after turn " << turn << " of " << whole.turns.size();
    }
}

// A game saved at an end of turn loads into a new machine and plays on
// exactly as the game that was never interrupted: the same saved game at the
// next ends of turn. The load's first frame builds the area again. After a
// hand-over that built the next player's area (a suspect placed and sent
// walking, a computer player's first think, a player's way up a manhole) it
// must draw and move as that hand-over did; after one that kept the area it
// must go on with the suspect's and the dog's walks under way, the dog
// heading where it headed, and the generators and the frame clock where the
// hand-over left them.
class SaveAnyTurnTest : public ::testing::TestWithParam<GameSetup::Case> {};

TEST_P(SaveAnyTurnTest, ALoadedGamePlaysOnAsTheWholeGame)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(variant, kind, difficulty, seed));
    ExpectLoadsPlayOn(PlayWhole(game, seed), seed);
}

// The same with a person in the first seat, who clicks as a person does
// (objects, the suspect, pieces, signs, manholes, the floor, the villain's
// spawn while the phantom shows, a chase's tiles), in the whole game and in
// each loaded one. Timed games: each of the person's turns ends by its clock.
// In the program's interface the person also reads and answers the dialogs
// of its turn, and its clicks go through the window manager.
class SavePersonTurnTest : public ::testing::TestWithParam<std::tuple<GameSetup::Case, HeadlessGame::Interface>> {};

TEST_P(SavePersonTurnTest, ALoadedGamePlaysOnAsTheWholeGame)
{
    const auto [game, face] = GetParam();
    const auto [variant, kind, difficulty, seed] = game;
    GameSetup setup = GameSetup::AllSeats(variant, kind, difficulty, seed);
    setup.kinds[0] = GameInstance::kindHuman;
    WholeGame whole;
    {
        HeadlessGame played(HeadlessGame::Types::packs, face);
        played.SeatPerson(0);
        played.Start(setup);
        whole = PlayWhole(played, seed);
    }
    ExpectLoadsPlayOn(whole, seed);
}

INSTANTIATE_TEST_SUITE_P(
    Games, SavePersonTurnTest,
    ::testing::Values(
        std::make_tuple(GameSetup::Case{GameInstance::variantTimedTurns, GameInstance::kindMediumComputer, 1, 3u},
                        HeadlessGame::Interface::headless),
        std::make_tuple(GameSetup::Case{GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 1, 4u},
                        HeadlessGame::Interface::real)),
    [](const ::testing::TestParamInfo<SavePersonTurnTest::ParamType>& info) {
        return GameSetup::CaseParamName({std::get<0>(info.param), info.index}) +
               (std::get<1>(info.param) == HeadlessGame::Interface::real ? "_InTheProgramsInterface" : "");
    });

INSTANTIATE_TEST_SUITE_P(
    Games, SaveAnyTurnTest,
    ::testing::Values(std::make_tuple(GameInstance::variantStandard, GameInstance::kindEasyComputer, 0, 106u),
                      std::make_tuple(GameInstance::variantStandard, GameInstance::kindMediumComputer, 1, 204u),
                      std::make_tuple(GameInstance::variantStandard, GameInstance::kindSmartComputer, 2, 102u),
                      std::make_tuple(GameInstance::variantStandard, GameInstance::kindEasyComputer, 2, 20u),
                      std::make_tuple(GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 2, 128u),
                      std::make_tuple(GameInstance::variantTimedTurns, GameInstance::kindMediumComputer, 0, 123u),
                      std::make_tuple(GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 1, 11u)),
    GameSetup::CaseParamName);

// Saved after a hand-over that kept the area, the player whose turn ended
// gone by a sign: the next player walks round no mark of the one who left,
// which the load's build of the area does not have either.
TEST(SaveKeptAreaTest, ALoadAfterAPlayerLeftByASignPlaysOnAsTheWholeGame)
{
    constexpr uint32_t kSeed = 27;
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindEasyComputer, 1, kSeed));
    const WholeGame whole = PlayToScene(game, kSeed, KeptAreaLeft);
    ASSERT_NE(whole.scene, 0u) << "no player leaves a kept area: pick another game. " << game.Failure();
    ASSERT_EQ(whole.turns.size(), whole.scene + static_cast<size_t>(kTurnsAfter)) << game.Failure();
    EXPECT_EQ(FirstDifference(whole, whole.scene, kSeed), 0) << "saved after turn " << whole.scene;
}

// The scenery's animations of the game's area, as they stand.
std::vector<RufkinObject::Showing> SceneryOf(HeadlessGame& game)
{
    std::vector<RufkinObject::Showing> animations;
    for (const RufkinObject* object : game.Machine().GetWorld().AreaLists().Scenery())
        animations.push_back(object->CurrentShowing());
    return animations;
}

// The animation of a sign standing open.
constexpr int32_t kOpen = 109;

// A hand-over that kept the area with a sign standing open in it.
bool KeptSignOpen(const std::vector<GameRecord::Turn>& turns, size_t turn)
{
    const std::optional<SavedGameExtension> record = RecordAt(turns, turn);
    return record && record->kept &&
           std::any_of(record->kept->scenery.begin(), record->kept->scenery.end(),
                       [](const RufkinObject::AnimationPhase& phase) { return phase.showing.animationId == kOpen; });
}

// Saved after a hand-over that kept the area, a sign the last player left
// by still open: the load's build closes every sign, and the next player to
// leave by it would wait for it to open again.
TEST(SaveKeptAreaTest, ASignLeftOpenIsOpenAfterTheLoad)
{
    constexpr uint32_t kSeed = 14;
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 1, kSeed));
    const WholeGame whole = PlayToScene(game, kSeed, KeptSignOpen);
    ASSERT_NE(whole.scene, 0u) << "no sign stands open in a kept area: pick another game. " << game.Failure();
    const std::optional<SavedGameExtension> record = RecordAt(whole.turns, whole.scene);
    std::vector<RufkinObject::Showing> scenery;
    for (const RufkinObject::AnimationPhase& phase : record->kept->scenery)
        scenery.push_back(phase.showing);

    HeadlessGame loaded;
    ASSERT_TRUE(LoadAt(loaded, Bytes(whole.turns[whole.scene - 1].state), whole.scene, kSeed)) << loaded.Failure();
    EXPECT_EQ(SceneryOf(loaded), scenery) << "saved after turn " << whole.scene;
}

// A kept area's record of version 3, which carries no scenery, loads and
// plays to the game's end, as before the scenery was carried.
TEST(SaveKeptAreaTest, ARecordOfVersion3LoadsAndPlaysToItsEnd)
{
    constexpr uint32_t kSeed = 27;
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindEasyComputer, 1, kSeed));
    const WholeGame whole = PlayToScene(game, kSeed, KeptAreaLeft);
    ASSERT_NE(whole.scene, 0u) << "no player leaves a kept area: pick another game. " << game.Failure();
    const size_t turn = whole.scene;
    std::string saved = Bytes(whole.turns[turn - 1].state);
    const size_t record = saved.rfind("RXT1");
    ASSERT_NE(record, std::string::npos);
    const std::optional<SavedGameExtension> extension = RecordAt(whole.turns, turn);
    ASSERT_TRUE(extension && extension->kept);
    // Version 4 added the kept dog's gait (27 bytes) when the kept area holds
    // the dog, then the scenery's count and 25 bytes for each object; version
    // 5 each seat's route, a count and 4 bytes an area; version 6 each seat's
    // idle timers (14 bytes), 25 bytes for each player the kept area holds,
    // and the order of its characters, a count and a byte each.
    size_t added = (extension->kept->dog ? 27 : 0) + 2 + 25 * extension->kept->scenery.size();
    ASSERT_TRUE(extension->routes);
    for (const AreaRoute& route : *extension->routes)
        added += 1 + 4 * static_cast<size_t>(route.GetCount());
    added += kSeats * 14 + 1 + extension->kept->order.size();
    for (const auto& player : extension->kept->players)
        added += player ? 25 : 0;
    saved.resize(saved.size() - added);
    auto* header = reinterpret_cast<uint8_t*>(saved.data() + record + 4);
    PlatLittleEndian::StoreU16(header, 3);
    PlatLittleEndian::StoreU16(header + 2, static_cast<uint16_t>(saved.size() - record - 8));

    HeadlessGame loaded;
    ASSERT_TRUE(LoadAt(loaded, saved, turn, kSeed)) << loaded.Failure();
    ASSERT_TRUE(loaded.Play(kMostTurns * HeadlessGame::kTurnFrames)) << loaded.Failure();
    EXPECT_NE(loaded.Machine().ui.winner, 4) << loaded.Failure();
}

// Saved after hand-overs that kept the area with the dog in it: the load
// builds the area afresh, its dog standing idle where the build put it, and
// must go on with the kept dog's walk and all its animation shows: a walking
// dog that played its start animation again stood still for frames the
// kept dog walked; one that follows a player whose turn it is not was made
// a frame late, after the walk was taken up.
TEST(SaveKeptDogTest, ALoadWithTheKeptDogUnderWayPlaysOnAsTheWholeGame)
{
    const struct {
        int32_t variant;
        int32_t kind;
        int32_t difficulty;
        uint32_t seed;
        Scene scene;
    } cases[] = {
        {GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 0, 11, KeptDogWalking},
        {GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 1, 14, KeptDogFollowingAnother},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameSetup::CaseName(c.variant, c.kind, c.difficulty, c.seed));
        HeadlessGame game;
        game.Start(GameSetup::AllSeats(c.variant, c.kind, c.difficulty, c.seed));
        const WholeGame whole = PlayToScene(game, c.seed, c.scene);
        ASSERT_NE(whole.scene, 0u) << "the game never meets its scene: pick another game. " << game.Failure();
        ASSERT_EQ(whole.turns.size(), whole.scene + static_cast<size_t>(kTurnsAfter)) << game.Failure();
        EXPECT_EQ(FirstDifference(whole, whole.scene, c.seed), 0) << "saved after turn " << whole.scene;
    }
}

// A saved game of the fixed layout alone (without the record after it) loads
// and plays to the game's end, as before the record existed.
TEST(SaveFixedLayoutTest, AGameWithoutTheRecordLoadsAndPlaysToItsEnd)
{
    constexpr uint32_t kSeed = 29;
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindEasyComputer, 0, kSeed));
    const WholeGame whole = PlayWhole(game, kSeed);
    ASSERT_GT(whole.turns.size(), 8u);
    const std::string saved = Bytes(whole.turns[7].state);
    // The record is the file's last; its size depends on what it carries.
    const size_t record = saved.rfind("RXT1");
    ASSERT_NE(record, std::string::npos);

    HeadlessGame loaded;
    ASSERT_TRUE(LoadAt(loaded, saved.substr(0, record), 8, kSeed)) << loaded.Failure();
    ASSERT_TRUE(loaded.Play(kMostTurns * HeadlessGame::kTurnFrames)) << loaded.Failure();
    EXPECT_NE(loaded.Machine().ui.winner, 4) << loaded.Failure();
}
