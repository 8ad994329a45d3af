#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AI/Player_AI.h"
#include "AI/WorldSuspect.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Sys/NSysRand.h"
#include "World/RufkinObject.h"

namespace {

constexpr int64_t kTurnFrames = HeadlessGame::kTurnFrames;
constexpr int32_t kTurns = 400;
constexpr int32_t kSaveSlot = 2;

// The first end of turn to save at, drawn from the seed: early enough that
// every game of these set-ups is still running.
int32_t FirstSaveTurn(uint32_t seed)
{
    return 3 + static_cast<int32_t>(((seed * 2654435761u) >> 16) % 12);
}

// Plays to the first end of turn from FirstSaveTurn on at which the next
// player's area is loaded afresh and has no suspect, and answers how many
// turns have ended; -1 when the game ends or stalls first. A saved game holds
// no area, and its load builds the area anew: so does such a hand-over, while
// one within an area keeps the suspect's walk, the objects' animations and the
// frame clock running. A suspect placed anew starts its walk with a draw of
// the shared generator, which the hand-over made before the save and the load
// makes again.
int32_t PlayToSavePoint(HeadlessGame& game, uint32_t seed)
{
    const int32_t first = FirstSaveTurn(seed);
    for (int64_t frame = 0; frame < kTurns * kTurnFrames; ++frame) {
        const int32_t ends = game.Record().TurnEnds();
        const int32_t area = game.Machine().GetWorld().GetCurrentArea();
        if (!game.Frame())
            return -1;
        World& world = game.Machine().GetWorld();
        if (game.Record().TurnEnds() > ends && ends + 1 >= first && world.GetCurrentArea() != area &&
            world.Seeding().AreaSuspect(world.GetCurrentArea()) == kSuspects)
            return ends + 1;
    }
    return -1;
}

// From the save point on, presentation draws start alike in both runs.
void ReseedPresentation(uint32_t seed)
{
    NSysSeedRand(seed ^ 0x5a5a5a5au);
}

Player_AI& PlayerAt(HeadlessGame& game, int32_t seat)
{
    return *dynamic_cast<Player_AI*>(game.Machine().GetWorld().GetPlayer(seat));
}

// Plays turn by turn to the game's end; false on a stall.
bool PlayToEnd(HeadlessGame& game)
{
    for (int32_t turn = 0; turn < kTurns && game.Machine().Playing(); ++turn) {
        if (!game.PlayTurns(1, kTurnFrames))
            return !game.Machine().Playing();
    }
    return !game.Machine().Playing();
}

}  // namespace

// A game saved at an end of turn and loaded into a new controller plays on to
// the same end as the game that was never interrupted: the same rules state
// (the saved game) at every later end of turn, the same number of turns and
// the same winner. The load's first frame builds the area anew, as the
// hand-over frame did before the save; the presentation generator is reseeded
// after it, as after the hand-over in the uninterrupted game.
//
// The brains are smart and easy: a medium brain draws from the shared
// generator in every frame of the turn's opening phases, to choose between its
// two ways of thinking before it looks at the turn state, so the load's frame
// that builds the area draws once more than the game that was saved.
class SaveLoadGameTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t, int32_t, uint32_t>> {};

TEST_P(SaveLoadGameTest, ALoadedGamePlaysOnToTheSameEnd)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    const GameSetup gameSetup = GameSetup::AllSeats(variant, kind, difficulty, seed);
    HeadlessGame whole;
    whole.Start(gameSetup);
    const int32_t saveTurn = PlayToSavePoint(whole, seed);
    ASSERT_GT(saveTurn, 0) << whole.Failure();
    ReseedPresentation(seed);
    ASSERT_TRUE(PlayToEnd(whole)) << whole.Failure();

    HeadlessGame loaded;
    loaded.Start(gameSetup);
    ASSERT_EQ(PlayToSavePoint(loaded, seed), saveTurn) << loaded.Failure();
    ASSERT_FALSE(loaded.SaveNow(kSaveSlot).empty()) << loaded.Failure();
    ASSERT_TRUE(loaded.Load(kSaveSlot)) << loaded.Failure();
    ASSERT_TRUE(loaded.Frame()) << loaded.Failure();
    ReseedPresentation(seed);
    ASSERT_TRUE(PlayToEnd(loaded)) << loaded.Failure();

    const auto& wholeTurns = whole.Record().Turns();
    const auto& loadedTurns = loaded.Record().Turns();
    for (size_t turn = size_t(saveTurn); turn < std::min(wholeTurns.size(), loadedTurns.size()); ++turn) {
        ASSERT_EQ(loadedTurns[turn].seat, wholeTurns[turn].seat) << "turn " << turn + 1;
        ASSERT_EQ(loadedTurns[turn].state, wholeTurns[turn].state)
            << "turn " << turn + 1 << " of " << gameSetup.Describe() << ", saved after turn " << saveTurn
            << "; the loaded game's last lines:\n"
            << loaded.Record().Last(80);
    }
    EXPECT_EQ(loaded.Record().TurnEnds(), whole.Record().TurnEnds()) << gameSetup.Describe();
    EXPECT_EQ(loaded.Machine().ui.winner, whole.Machine().ui.winner) << gameSetup.Describe();
    EXPECT_NE(whole.Machine().ui.winner, 4) << whole.Failure();
}

INSTANTIATE_TEST_SUITE_P(
    Games, SaveLoadGameTest,
    ::testing::Values(std::make_tuple(GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 1, 12u),
                      std::make_tuple(GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 2, 5u),
                      std::make_tuple(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 47u),
                      std::make_tuple(GameInstance::variantStandard, GameInstance::kindEasyComputer, 0, 29u)),
    GameSetup::CaseParamName);

// What a load rebuilds, each at a game saved at the end of its first turn.
class SaveLoadRebuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.Start(GameSetup::AllSeats(GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 1, 11));
        ASSERT_TRUE(game.PlayTurns(1, kTurnFrames)) << game.Failure();
    }

    World& GetWorld() { return game.Machine().GetWorld(); }
    int32_t State() { return GetWorld().Engine()->State(); }
    // A seat whose player stands in no loaded area.
    int32_t AbsentSeat(int32_t other = kNoPlayer)
    {
        for (int32_t seat = 0; seat < kSeats; ++seat) {
            if (seat != other && PlayerAt(game, seat).GetOwner() == nullptr)
                return seat;
        }
        return kNoPlayer;
    }

    HeadlessGame game;
};

// The next turn's opening phases (the chaos spin owed, the villain check, the
// fun wheel offer, the turn clock) still run once the loaded area is built.
TEST_F(SaveLoadRebuildTest, ATurnSavedAtItsStartOpensOnceItsAreaIsLoaded)
{
    ASSERT_EQ(State(), TurnEngine::stateTurnStart);
    ASSERT_FALSE(game.SaveNow(kSaveSlot).empty());
    ASSERT_TRUE(game.Load(kSaveSlot));
    const std::vector<std::string>& lines = game.Record().Lines();
    const size_t loadedAt = lines.size();
    ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_EQ(State(), TurnEngine::stateTurnStart);
    ASSERT_TRUE(game.Frame()) << game.Failure();
    const auto since = lines.begin() + static_cast<std::ptrdiff_t>(loadedAt);
    EXPECT_NE(std::find(since, lines.end(), "log CHECKING FOR VILLIAN"), lines.end());
}

// A turn that a player is to miss survives the load.
TEST_F(SaveLoadRebuildTest, ATurnToMissIsKept)
{
    const int32_t seat = AbsentSeat();
    ASSERT_NE(seat, kNoPlayer);
    PlayerAt(game, seat).SetLostTurn(true);
    ASSERT_FALSE(game.SaveNow(kSaveSlot).empty());
    ASSERT_TRUE(game.Load(kSaveSlot));
    EXPECT_TRUE(PlayerAt(game, seat).HasLostTurn());
    for (int32_t other = 0; other < kSeats; ++other)
        EXPECT_EQ(PlayerAt(game, other).HasLostTurn(), other == seat) << other;
}

// The dog stays with its owner, whom it follows in the owner's turns and
// goes down a manhole with.
TEST_F(SaveLoadRebuildTest, TheDogKeepsItsOwner)
{
    for (int32_t owner : {1, 0, 2, 3}) {
        GetWorld().SetDogOwner(owner);
        ASSERT_FALSE(game.SaveNow(kSaveSlot).empty());
        ASSERT_TRUE(game.Load(kSaveSlot));
        EXPECT_EQ(GetWorld().DogOwner(), owner);
    }
}

// The current player comes back where it stood, not on a start tile; a player
// in another area keeps its position and returns to it when its area is
// loaded, unless it was sent on to another area, which leaves it no place.
TEST_F(SaveLoadRebuildTest, PlayersComeBackWhereTheyStood)
{
    const int32_t current = game.Machine().CurrentSeat();
    const int32_t stays = AbsentSeat();
    const int32_t sentOn = AbsentSeat(stays);
    ASSERT_NE(sentOn, kNoPlayer);
    Player_AI& player = PlayerAt(game, current);
    player.MoveTo(player.GetX() + 48, player.GetY() + 32, 0);
    const std::pair<int32_t, int32_t> standing{player.GetX(), player.GetY()};
    const std::pair<int32_t, int32_t> away{PlayerAt(game, stays).GetX(), PlayerAt(game, stays).GetY()};
    ASSERT_GE(std::max(away.first, away.second), 50);
    // It stood in the area it left, and was sent on from there.
    const std::pair<int32_t, int32_t> lastAway{208, 144};
    PlayerAt(game, sentOn).SetPosition(lastAway.first, lastAway.second, 0);
    PlayerAt(game, sentOn).SetLastLocation(-1, -1, GetWorld().Seeding().GetPlayerArea(sentOn));

    ASSERT_FALSE(game.SaveNow(kSaveSlot).empty());
    ASSERT_TRUE(game.Load(kSaveSlot));
    const int32_t stayArea = GetWorld().Seeding().GetPlayerArea(stays);
    EXPECT_EQ((std::pair{PlayerAt(game, stays).GetX(), PlayerAt(game, stays).GetY()}), away);
    EXPECT_EQ((std::pair{PlayerAt(game, stays).GetLastX(), PlayerAt(game, stays).GetLastY()}), away);
    EXPECT_EQ(PlayerAt(game, stays).GetLastArea(), stayArea);
    EXPECT_EQ((std::pair{PlayerAt(game, sentOn).GetX(), PlayerAt(game, sentOn).GetY()}), lastAway);
    EXPECT_EQ(PlayerAt(game, sentOn).GetLastX(), -1);
    ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_EQ((std::pair{PlayerAt(game, current).GetX(), PlayerAt(game, current).GetY()}), standing);
}

// The frame after an area load starts the frame clock again, the first load
// of a new or loaded game as every later one.
TEST_F(SaveLoadRebuildTest, TheFrameAfterEveryAreaLoadStartsTheClock)
{
    ASSERT_FALSE(game.SaveNow(kSaveSlot).empty());
    ASSERT_TRUE(game.Load(kSaveSlot));
    ASSERT_TRUE(game.Frame()) << game.Failure();
    ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_EQ(GetWorld().FrameMs(), 5);

    HeadlessGame fresh;
    fresh.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 11));
    ASSERT_TRUE(fresh.Frame());
    ASSERT_TRUE(fresh.Frame());
    EXPECT_EQ(fresh.Machine().GetWorld().FrameMs(), 5);
}

// A suspect leaves its unloaded area without a place, so that its footprint
// does not come back with the area where it last walked.
TEST_F(SaveLoadRebuildTest, ASuspectLeavesItsAreaWithoutAPlace)
{
    const auto areaSuspect = [this] { return GetWorld().Seeding().AreaSuspect(GetWorld().GetCurrentArea()); };
    for (int32_t turn = 0; turn < 8 && areaSuspect() == kSuspects; ++turn)
        ASSERT_TRUE(game.PlayTurns(1, kTurnFrames)) << game.Failure();
    ASSERT_NE(areaSuspect(), kSuspects);
    const RufkinObject* suspect = GetWorld().Suspect(areaSuspect())->Object();
    ASSERT_NE(suspect->GetX() + suspect->GetY(), 0) << "placed in its area";
    GetWorld().UnloadArea();
    EXPECT_EQ(suspect->GetX(), 0);
    EXPECT_EQ(suspect->GetY(), 0);
}
