#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "AI/Villian_AI.h"
#include "AI/WorldVillain.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Support/SaveReplay.h"
#include "World/RufkinObject.h"

namespace {

using namespace SaveReplay;

constexpr int32_t kSlot = 5;
// Frames to the first phantom of a game: its first few turns.
constexpr int64_t kPhantomFrames = 40 * HeadlessGame::kTurnFrames;

// Where the villain stands, whether it shows, and what it has left to play.
struct VillainState {
    int32_t x = 0;
    int32_t y = 0;
    bool visible = false;
    int32_t action = 0;
    int32_t queued = 0;
    bool operator==(const VillainState&) const = default;
};

void PrintTo(const VillainState& v, std::ostream* out)
{
    *out << "at (" << v.x << ", " << v.y << ")" << (v.visible ? " showing" : " hidden") << ", action " << v.action
         << ", " << v.queued << " queued";
}

VillainState VillainOf(HeadlessGame& game)
{
    auto* villain = dynamic_cast<Villian_AI*>(game.Machine().GetWorld().Villain()->Object());
    return {villain->GetX(), villain->GetY(), villain->IsVisible(), villain->GetCurrentAction(),
            static_cast<int32_t>(villain->GetActionList().GetSize())};
}

// Plays until the phantom shows; false when no phantom comes in time.
bool PlayToPhantom(HeadlessGame& game)
{
    for (int64_t frame = 0; frame < kPhantomFrames; ++frame) {
        if (!game.Frame())
            return false;
        if (PhantomShowing(game.Machine().GetWorld()))
            return true;
    }
    return false;
}

// The villain of a new machine that has loaded bytes.
VillainState LoadedVillain(const std::string& bytes, size_t turn, uint32_t seed, int32_t person)
{
    HeadlessGame loaded;
    if (!LoadAt(loaded, bytes, turn, seed, person))
        return {};
    return VillainOf(loaded);
}

}  // namespace

// A person opens the villain's spawn while the phantom still plays: the
// chase that starts there must not take the phantom's spot for the
// villain's place. At the next end of turn the villain stands at its place
// with nothing left to play, where a game saved then and loaded has it, and
// the loaded game plays on as the whole game. On the sample park the
// phantom's performance ends within the fun wheel's offer, before a person
// may click; the first turn waits for the person at once, so the phantom is
// shown there as the villain check shows it, and the chase started as the
// spawn's pick starts it.
TEST(SavePhantomTest, AChaseDuringThePhantomLeavesTheVillainAtItsPlace)
{
    constexpr uint32_t kSeed = 3;
    GameSetup setup = GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindEasyComputer, 1, kSeed);
    setup.kinds[0] = GameInstance::kindHuman;
    HeadlessGame game;
    game.SeatPerson(0);
    game.Start(setup);
    ASSERT_TRUE(game.Frame()) << game.Failure();
    World& world = game.Machine().GetWorld();
    ASSERT_EQ(world.CurrentPlayerIndex(), 0);
    ASSERT_EQ(world.Engine()->State(), TurnEngine::stateWaiting);
    const std::vector<RufkinObject*>& objects = world.InteractiveObjects();
    const auto beside = std::find_if(objects.begin(), objects.end(), [&](const RufkinObject* object) {
        return object && world.IsOnPlayerScreen(*object);
    });
    ASSERT_NE(beside, objects.end());
    world.Villain()->SetVisible(true);
    world.Villain()->AppearAt(*beside);
    ASSERT_TRUE(PhantomShowing(world));
    world.Chase()->Start(world.ChaseState().start.x, world.ChaseState().start.y);
    ASSERT_TRUE(game.PlayTurns(1, HeadlessGame::kTurnFrames)) << game.Failure();

    const size_t turn = static_cast<size_t>(game.Record().TurnEnds());
    const VillainState atEnd = VillainOf(game);
    EXPECT_FALSE(atEnd.visible);
    EXPECT_EQ(atEnd.queued, 0);
    // The whole game goes on first: a load draws presentation too.
    ReseedPresentation(kSeed, turn);
    const WholeGame whole = PlayWhole(game, kSeed, static_cast<int32_t>(turn) + kTurnsAfter);
    EXPECT_EQ(LoadedVillain(Bytes(whole.turns[turn - 1].state), turn, kSeed, 0), atEnd) << "saved after turn " << turn;
    EXPECT_EQ(FirstDifference(whole, turn, kSeed), 0) << "saved after turn " << turn;
}

// The same player takes another turn where it stands (the fun wheel's extra
// turn, the turn ended at once as a chaos spin ends it) while the phantom
// still plays: the end of turn ends the phantom as a hand-over does, so a
// game saved there has the villain where the one that goes on has it.
TEST(SavePhantomTest, AnExtraTurnEndsThePhantom)
{
    constexpr uint32_t kSeed = 7;
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindEasyComputer, 1, kSeed));
    ASSERT_TRUE(PlayToPhantom(game)) << "no phantom: pick another game. " << game.Failure();
    World& world = game.Machine().GetWorld();
    const int32_t seat = world.CurrentPlayerIndex();
    world.Engine()->GrantExtraTurn();
    world.Engine()->SetState(TurnEngine::stateTurnEnd);
    const size_t lines = game.Record().Lines().size();
    const auto turnEnded = [&] {
        const auto& log = game.Record().Lines();
        for (size_t line = lines; line < log.size(); ++line) {
            if (log[line].find("Truly ending turn") != std::string::npos)
                return true;
        }
        return false;
    };
    for (int32_t frame = 0; frame < 100 && !turnEnded(); ++frame)
        ASSERT_TRUE(game.Frame()) << game.Failure();
    ASSERT_TRUE(turnEnded()) << game.Failure();
    ASSERT_EQ(world.CurrentPlayerIndex(), seat);

    const std::vector<uint8_t> saved = game.SaveNow(kSlot);
    ASSERT_FALSE(saved.empty());
    const VillainState atEnd = VillainOf(game);
    EXPECT_FALSE(atEnd.visible);
    EXPECT_EQ(atEnd.queued, 0);
    const size_t turn = static_cast<size_t>(game.Record().TurnEnds());
    EXPECT_EQ(LoadedVillain(std::string(saved.begin(), saved.end()), turn, kSeed, 4), atEnd);
}
