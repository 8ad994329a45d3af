#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/BrainFactory.h"
#include "AI/BrainPlayer.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/GoalFixture.h"
#include "World/StationaryObject.h"
#include "World/TrapComponent.h"

namespace {

class PlayerChaseTest : public GoalFixture {
protected:
    void MakeHuman()
    {
        machine.setup.SetPlayerKind(0, GameInstance::kindHuman);
        player->CreateBrain(GameInstance::kindHuman, BrainFactory::Make);
    }

    // A villain in a running chase, and the player caught by it.
    FakeWorldVillain& StartTheCatch()
    {
        auto* villain = new FakeWorldVillain();
        game.AddVillain(villain, villain);
        game.SetChaseRunning(true);
        player->SetGoalState(19);
        player->GetCaught();
        return *villain;
    }

    // Not before the caught animation's last frame (the test character's
    // animations have two); then the chase is over and the next turn lost.
    void ExpectTheCatchEndsAtTheLastFrame(const FakeWorldVillain& villain)
    {
        player->GetCaught();
        EXPECT_EQ(player->GoalState(), 19);
        EXPECT_TRUE(game.IsChaseRunning());
        player->SetFrame(1);
        player->GetCaught();
        EXPECT_EQ(villain.calls.back(), "ReturnHome");
        EXPECT_FALSE(game.IsChaseRunning());
        EXPECT_EQ(player->GoalState(), 0);
        EXPECT_TRUE(player->HasLostTurn());
    }
};

TEST_F(PlayerChaseTest, ProximityHintByPriorityAndDistance)
{
    MakeHuman();
    machine.settings.helpHints = true;
    game.Engine()->SetState(TurnEngine::stateWaiting);
    // The player stands at (320, 160); each row places objects east of it.
    const struct {
        int32_t signDx;     // 0: none
        int32_t manholeDx;  // 0: none
        int32_t componentDx;
        int32_t topic;  // 0: none
    } rows[] = {
        {75, 0, 0, 4719},  {76, 0, 0, 0},      {0, 75, 0, 4721}, {0, 76, 0, 0},
        {10, 75, 0, 4721}, {10, 20, 75, 4722}, {0, 0, 76, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.topic);
        machine.ui.topicsShown.clear();
        game.ClearAreaSigns();
        game.SetManhole(nullptr);
        game.ClearTrapComponents();
        if (row.signDx)
            AddSign(1, 320 + row.signDx, 160);
        if (row.manholeDx) {
            auto* manhole = new StationaryObject();
            game.AddObject(manhole);
            manhole->SetPosition(320 + row.manholeDx, 160, 0);
            game.SetManhole(manhole);
        }
        if (row.componentDx) {
            auto* component = new TrapComponent();
            game.AddObject(component);
            component->SetPosition(320 + row.componentDx, 160, 0);
            game.AddTrapComponent(component);
        }
        EXPECT_EQ(player->ShowProximityHint(), row.topic != 0);
        EXPECT_EQ(machine.ui.topicsShown, row.topic ? std::set<int32_t>{row.topic} : std::set<int32_t>{});
        // A topic shows once.
        EXPECT_FALSE(player->ShowProximityHint());
    }
}

TEST_F(PlayerChaseTest, TheSuspectsHintComesBeforeASeededObjectsAt75Pixels)
{
    MakeHuman();
    machine.settings.helpHints = true;
    game.SeedGame();
    // An area with a suspect and a spot seeded for seat 0.
    int32_t spot = -1;
    for (int32_t area = 0; area < kAreas && spot < 0; ++area) {
        if (game.Seeding().AreaSuspect(area) == kNoSuspect)
            continue;
        SetArea(area);
        for (int32_t k = 0; k < 25 && spot < 0; ++k)
            spot = game.IsSpotSeeded(k) ? k : -1;
    }
    ASSERT_GE(spot, 0);
    game.Engine()->SetState(TurnEngine::stateWaiting);
    RufkinObject* suspect = game.CreateSuspect(game.Seeding().AreaSuspect(game.GetCurrentArea()))->Object();
    auto* seeded = new RufkinObject();
    game.AddObject(seeded);
    game.SetInteractiveObject(static_cast<size_t>(spot), seeded);
    const struct {
        int32_t suspectDx;
        int32_t seededDx;
        int32_t topic;  // 0: none
    } rows[] = {{75, 75, 4712}, {76, 75, 4723}, {76, 76, 0}, {75, 76, 4712}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.suspectDx << " " << row.seededDx);
        machine.ui.topicsShown.clear();
        suspect->SetPosition(320 + row.suspectDx, 160, 0);
        seeded->SetPosition(320 - row.seededDx, 160, 0);
        EXPECT_EQ(player->ShowProximityHint(), row.topic != 0);
        EXPECT_EQ(machine.ui.topicsShown, row.topic ? std::set<int32_t>{row.topic} : std::set<int32_t>{});
    }
}

TEST_F(PlayerChaseTest, NoHintsForComputersWithoutHintsOrOutsideTheWait)
{
    machine.settings.helpHints = true;
    game.Engine()->SetState(TurnEngine::stateWaiting);
    AddSign(1, 330, 160);
    EXPECT_FALSE(player->ShowProximityHint());
    MakeHuman();
    machine.settings.helpHints = false;
    EXPECT_FALSE(player->ShowProximityHint());
    machine.settings.helpHints = true;
    game.Engine()->SetState(TurnEngine::stateTurnEnd);
    EXPECT_FALSE(player->ShowProximityHint());
    EXPECT_TRUE(machine.ui.topicsShown.empty());
}

TEST_F(PlayerChaseTest, CaughtWaitsForTheLastFrameThenLosesTheNextTurn)
{
    const FakeWorldVillain& villain = StartTheCatch();
    EXPECT_EQ(villain.calls, (std::vector<std::string>{"SetVisible 1", "SetCurrentAction 6"}));
    EXPECT_EQ(player->MotionState(), 7);
    EXPECT_EQ(player->GoalState(), 19);
    EXPECT_TRUE(game.CameraFollowsPlayer());
    ExpectTheCatchEndsAtTheLastFrame(villain);
}

// A person is put back where the chase began, which clears the path: the
// caught goal must outlive that, or the chase (and the turn) never ends.
TEST_F(PlayerChaseTest, ACaughtPersonIsPutBackAndStillWaitsOutTheAnimation)
{
    MakeHuman();
    player->SetReturnPoint(100, 60);
    const FakeWorldVillain& villain = StartTheCatch();
    EXPECT_EQ(player->GetX(), 100);
    EXPECT_EQ(player->GetY(), 60);
    EXPECT_EQ(player->MotionState(), 7);
    EXPECT_EQ(player->GoalState(), 19);
    ExpectTheCatchEndsAtTheLastFrame(villain);
}

TEST_F(PlayerChaseTest, CaughtInExploreOnlyStands)
{
    machine.StartEngine(GameInstance::variantExplore);
    player->SetGoalState(19);
    player->GetCaught();
    player->SetFrame(1);
    player->GetCaught();
    EXPECT_EQ(player->MotionState(), 1);
    EXPECT_FALSE(player->HasLostTurn());
}

TEST_F(PlayerChaseTest, ReturnToChaseStartOnlyOnTheRightMachine)
{
    player->SetReturnPoint(100, 60);
    // A computer player outside network games stays.
    player->ReturnToChaseStart();
    EXPECT_EQ(player->GetX(), 320);
    MakeHuman();
    player->ReturnToChaseStart();
    EXPECT_EQ(player->GetX(), 100);
    EXPECT_EQ(player->GetY(), 60);
    EXPECT_EQ(player->GetPathIndex(), -1);
    EXPECT_EQ(player->MotionState(), 1);

    // In a network game only the machine whose seat is the current player.
    player->MoveTo(320, 160, 0);
    machine.MakeNetworkGame(false, 1);
    player->ReturnToChaseStart();
    EXPECT_EQ(player->GetX(), 320);
    machine.MakeNetworkGame(false, 0);
    player->ReturnToChaseStart();
    EXPECT_EQ(player->GetX(), 100);
}

TEST_F(PlayerChaseTest, ChaseRunSharesOneLegPerWorldAndRestartsWhenStopped)
{
    player->ChaseRun();
    EXPECT_EQ(game.Memory().playersCircuitLeg, 3);
    EXPECT_EQ(player->GoalState(), 20);
    if (player->MotionState() == 3) {
        // Running: the leg goes on from where the shared state stands.
        player->ChaseRun();
        EXPECT_EQ(game.Memory().playersCircuitLeg, 3);
    }
    // Another game's circuit is its own.
    TestMachine other;
    EXPECT_EQ(other.world->Memory().playersCircuitLeg, 0);
    // Standing again: the circuit starts over.
    player->SetMotionState(1, false);
    game.Memory().playersCircuitLeg = 5;
    player->ChaseRun();
    EXPECT_EQ(game.Memory().playersCircuitLeg, 3);
}

// The chase ends with the getaway, as it does once a player is caught: left
// running, it held the next turns' walks.
TEST_F(PlayerChaseTest, AGetawayRunsToTheExitAndEndsBesideIt)
{
    game.Engine()->SetState(TurnEngine::stateWaiting);
    game.SetChaseRunning(true);
    for (const int32_t area : {1, 3})
        machine.chase->exits[area] = {600, 160};
    player->SetGoalState(21);
    player->GetAway();
    EXPECT_EQ(player->GoalState(), 21);
    EXPECT_EQ(player->MotionState(), 3);
    EXPECT_TRUE(game.CameraFollowsPlayer());
    const int32_t area = player->GetGetawayArea();
    EXPECT_TRUE(area == 1 || area == 3) << area;
    const GamePoint3 exit = player->GetGetawayPoint();
    EXPECT_EQ(exit.x / 16, 600 / 16);

    // Still running far off: nothing ends.
    player->GetAway();
    EXPECT_EQ(player->GoalState(), 21);
    EXPECT_TRUE(game.IsChaseRunning());
    // One tile from the exit the getaway ends and the turn with it.
    player->MoveTo(exit.x - 16, exit.y, 0);
    player->GetAway();
    EXPECT_EQ(player->GoalState(), 0);
    EXPECT_EQ(player->MotionState(), 1);
    EXPECT_FALSE(game.CameraFollowsPlayer());
    EXPECT_EQ(game.Turn().nextArea, area);
    EXPECT_EQ(game.Engine()->State(), TurnEngine::stateTurnEnd);
    EXPECT_FALSE(game.IsChaseRunning());
}

// Without an exit the chase ends where the player stands; the engine's
// chase state then moves on to the end of the turn.
TEST_F(PlayerChaseTest, AGetawayWithoutAnExitEnds)
{
    game.SetChaseRunning(true);
    game.Engine()->SetState(TurnEngine::stateChase);
    player->SetGoalState(21);
    player->GetAway();
    EXPECT_FALSE(game.IsChaseRunning()) << "else the chase state would never end";
    EXPECT_EQ(player->GoalState(), 0);
    EXPECT_EQ(player->GetGetawayArea(), kNoArea);
    EXPECT_FALSE(game.CameraFollowsPlayer());
    EXPECT_FALSE(game.IsChaseRunning());
    game.Engine()->Step();
    EXPECT_EQ(game.Engine()->State(), TurnEngine::stateTurnEnd);
}

}  // namespace
