/*
 * Puts a computer player into a numbered goal, runs that goal one step at a time and checks the
 * state it leaves behind: the next goal, the area route, the motion, the snacks and the log text.
 * A goal either keeps its number and waits, hands over to another number such as the route step 3,
 * or ends by falling back to 0. Goals that look for an area fill the player's route, and the route
 * step then takes hops from it. The rest covers what the goals rest on: the brain factory, saving
 * and loading, the stand point beside a suspect and the action a brain queues.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "AI/AIActionQueue.h"
#include "AI/BrainFactory.h"
#include "AI/SmartBrain.h"
#include "AI/WorldSuspect.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/GoalFixture.h"
#include "Support/LogCapture.h"
#include "Sys/NSysMemFile.h"
#include "World/StationaryObject.h"

namespace {

class PlayerGoalsTest : public GoalFixture {
protected:
    // Seeds the game and makes the first area with a suspect current; its
    // suspect's object.
    RufkinObject* FirstSuspectArea()
    {
        // The seeding decides which areas hold suspects, so it has to run before the search below.
        // The search has no upper bound and relies on at least one area having a suspect.
        game.SeedGame();
        int32_t area = 0;
        while (game.Seeding().AreaSuspect(area) == kNoSuspect)
            ++area;
        SetArea(area);
        return game.CreateSuspect(game.Seeding().AreaSuspect(area))->Object();
    }
};

// Kinds 0, 1 and 2 give a smart, a medium and an easy brain; kinds 3 and 4 give none.
TEST_F(PlayerGoalsTest, TheBrainMakerGivesRealBrainsWithAQueue)
{
    ASSERT_NE(player->GetBrain(), nullptr);
    EXPECT_TRUE(player->GetBrain()->IsSmart());
    ASSERT_NE(player->GetActionQueue(), nullptr);
    Player_AI other;
    for (int32_t kind = 0; kind < 5; ++kind) {
        const std::unique_ptr<Brain> brain = BrainFactory::Make(kind, other);
        EXPECT_EQ(brain != nullptr, kind <= 2) << kind;
        if (brain) {
            // The order of the three answers matches the kind numbers, so the kind itself is the
            // index of the one that must be true.
            const std::array<bool, 3> kinds{brain->IsSmart(), brain->IsMedium(), brain->IsEasy()};
            EXPECT_TRUE(kinds[static_cast<size_t>(kind)]) << kind;
        }
    }
}

// Area 1 lies between 0 and 2, so the route holds one hop, and the sign at (480, 160) leads there.
// The step takes that hop off the route, notes area 0 as the route area and starts the walk, while
// the goal stays 3 with the pick still pending.
TEST_F(PlayerGoalsTest, ARouteStepWalksToTheSignOfTheNextArea)
{
    AddSign(1, 480, 160);
    player->SetGoalArea(2);
    BrainPlayer::RouteNextHop(0, 2, player->GetAreaRoute());
    player->SetGoalState(3);
    LogCapture log;
    player->RunGoal();
    EXPECT_NE(log.Text().find(std::string("*** Moving from ") + World::AreaName(0) + " to " + World::AreaName(1)),
              std::string::npos)
        << log.Text();
    EXPECT_EQ(player->GoalState(), 3);
    EXPECT_EQ(player->GetRouteArea(), 0);
    EXPECT_EQ(player->GetAreaRoute().GetCount(), 0);
    EXPECT_EQ(player->MotionState(), WorldPlayer::kWalking);
    EXPECT_TRUE(game.PickPending());
}

TEST_F(PlayerGoalsTest, AHopWithoutASignGoesDownTheManhole)
{
    // Areas 0 and 8 are linked by the manhole alone.
    AddSign(1, 480, 160);
    // The only sign leads to area 1, which is not the hop wanted, so it must not be followed. The
    // step hands over to goal 5 and clears the route area instead of noting the area it leaves.
    player->SetGoalArea(8);
    BrainPlayer::RouteNextHop(0, 8, player->GetAreaRoute());
    player->SetGoalState(3);
    player->RunGoal();
    EXPECT_EQ(player->GetRouteArea(), kNoArea);
    EXPECT_EQ(player->GetAreaRoute().GetCount(), 0);
    EXPECT_EQ(player->GoalState(), 5);
}

TEST_F(PlayerGoalsTest, AHopWithoutASignOrManholeLinkWaits)
{
    // No sign is added here, and areas 1 and 4 have no manhole link either, so the hop cannot be
    // made. It is still taken off the route, which is why the second step ends the goal.
    SetArea(1);
    player->SetGoalArea(4);
    BrainPlayer::RouteNextHop(1, 4, player->GetAreaRoute());
    player->SetGoalState(3);
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 3);
    EXPECT_EQ(player->GetRouteArea(), 1);
    // The next step finds the route empty and ends the goal.
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 0);
    EXPECT_EQ(player->GetRouteArea(), kNoArea);
}

TEST_F(PlayerGoalsTest, TrapAndRandomAreaGoalsRouteOnwards)
{
    player->AddTrapComponent(15, 0);  // the rare piece of area 5
    player->SetGoalState(6);
    LogCapture log;
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 3);
    EXPECT_EQ(player->GetGoalArea(), 5);
    // The manhole leads from area 0 to 8, and 5 is next to 8: two hops, against three by way of 1
    // and 2.
    EXPECT_EQ(player->GetAreaRoute().At(0), 8);
    EXPECT_NE(log.Text().find("Found Path to an area for MoveToTrapArea\n"), std::string::npos);

    // In the trap area nothing happens.
    SetArea(5);
    player->SetGoalState(6);
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 6);
}

TEST_F(PlayerGoalsTest, RedHerringsAtDifficultyZeroAndForASmartBrain)
{
    // The goal is set again before the second run because the first has already reset it to 0.
    // Without that, the check at difficulty 1 would pass without running anything.
    machine.setup.SetDifficulty(0);
    player->SetGoalState(16);
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 0);
    machine.setup.SetDifficulty(1);
    player->SetGoalState(16);
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 0);
}

TEST_F(PlayerGoalsTest, UnexploredAreasWithSuspectsComeFirst)
{
    game.SeedGame();
    SetArea(4);
    const AreaSeeding& seeding = game.Seeding();
    const auto hasSuspect = [&](int32_t area) { return seeding.AreaSuspect(area) != kNoSuspect; };
    // Area 4 is the middle of the three by three grid, so 1, 3, 5 and 7 border it and the corners
    // do not. The test wants a near area without a suspect and a far one with a suspect, to show
    // that the suspect outweighs the distance. If all four neighbours have suspects,
    // neighbourWithout stays kNoArea and its stage is skipped.
    int32_t neighbourWithout = kNoArea;
    int32_t otherWith = kNoArea;
    for (const int32_t area : {1, 3, 5, 7}) {
        if (!hasSuspect(area))
            neighbourWithout = area;
    }
    for (const int32_t area : {0, 2, 6, 8}) {
        if (hasSuspect(area))
            otherWith = area;
    }
    ASSERT_NE(otherWith, kNoArea);
    // Just the chosen areas stay unexplored, so the goal has at most two candidates. Area 4 itself
    // is marked too.
    for (int32_t area = 0; area < 9; ++area) {
        if (area != neighbourWithout && area != otherWith)
            player->MarkExplored(area);
    }
    player->SetGoalState(1);
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 3);
    EXPECT_EQ(player->GetGoalArea(), otherWith);

    player->MarkExplored(otherWith);
    // Hops left from the previous stage would otherwise still be in the route when its first entry
    // is checked.
    player->GetAreaRoute().Clear();
    player->SetGoalState(1);
    player->RunGoal();
    if (neighbourWithout != kNoArea) {
        EXPECT_EQ(player->GetGoalArea(), neighbourWithout);
        EXPECT_EQ(player->GetAreaRoute().At(0), neighbourWithout);
        player->MarkExplored(neighbourWithout);
    }
    // Every area entered: a neighbour drawn as for a random move; a goal
    // that ended here would be asked for again at once, for ever.
    player->GetAreaRoute().Clear();
    player->SetGoalState(1);
    // The capture starts after the earlier stages, so the exact comparison sees this run alone.
    // Its two lines show that the failed search and the random move happen within one RunGoal.
    LogCapture log;
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 3);
    const std::vector<int32_t>& neighbours = seeding.Neighbours(4).Neighbours();
    EXPECT_NE(std::find(neighbours.begin(), neighbours.end(), player->GetGoalArea()), neighbours.end())
        << player->GetGoalArea();
    EXPECT_EQ(log.Text(), "Cannot find an unexplored area for MoveToAreaWithSuspect\n"
                          "Found Path to an area for MoveToRandomAdjacentArea\n");
}

// Each wheel goal runs twice: the first run shows the wheel and the second ends the goal once the
// dialog, or the spinning wheel, is seen. The fun wheel takes its snack on the first run, 2 to 1,
// and the chaos wheel takes none here.
TEST_F(PlayerGoalsTest, WheelGoalsShowTheWheelThenEnd)
{
    player->SetSnacks(2);
    player->SetGoalState(7);
    player->RunGoal();
    EXPECT_EQ(player->Snacks(), 1);
    EXPECT_EQ(player->GoalState(), 7);
    machine.ui.dialogCurrent = true;
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 0);
    EXPECT_EQ(player->Snacks(), 1);

    machine.ui.dialogCurrent = false;
    player->SetGoalState(8);
    player->SpinChaosWheel();
    machine.ui.wheelSpinning = true;
    player->SpinChaosWheel();
    EXPECT_EQ(player->GoalState(), 0);
    EXPECT_EQ(player->Snacks(), 1);
    const std::vector<std::string> shown{"ShowWheel fun", "ShowWheel chaos"};
    std::vector<std::string> wheels;
    for (const std::string& call : machine.ui.calls) {
        // The fake records other calls as well; rfind with position 0 matches only at the start of
        // the text. One entry per wheel proves that the second runs did not show it again.
        if (call.rfind("ShowWheel", 0) == 0)
            wheels.push_back(call);
    }
    EXPECT_EQ(wheels, shown);
}

// Compares bytes instead of fields, so anything Save writes and Load fails to restore shows up as
// a difference unless a new player already has the same value.
TEST_F(PlayerGoalsTest, PlayersOfEachBrainKindSaveLoadAndSaveAlike)
{
    const auto saved = [](Player_AI& saver) {
        NSysMemFile file;
        EXPECT_TRUE(saver.Save(file));
        std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
        file.Seek(0, NSysFile::begin);
        file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    };
    for (int32_t kind = GameInstance::kindSmartComputer; kind <= GameInstance::kindEasyComputer; ++kind) {
        SCOPED_TRACE(kind);
        Player_AI* source = AddComputer(1, kind, 100, 100);
        // Two queued actions give the queue some content; an empty one would look the same in a
        // new player.
        source->GetActionQueue()->Push(4);
        source->GetActionQueue()->Push(16);
        // The bytes are taken before another player is added to seat 1, and source is not used
        // after that.
        const std::vector<uint8_t> bytes = saved(*source);
        Player_AI* target = AddComputer(1, kind, 100, 100);
        NSysMemFile file;
        file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        file.Seek(0, NSysFile::begin);
        ASSERT_TRUE(target->Load(file));
        EXPECT_EQ(saved(*target), bytes);
    }
}

// With the suspect at x 480 and the player at 320 the goal only starts the approach: it notes whom
// to ask and leaves a suspect pick to be completed.
TEST_F(PlayerGoalsTest, AskingTheAreasSuspect)
{
    RufkinObject* suspect = FirstSuspectArea();
    const int32_t id = game.Seeding().AreaSuspect(game.GetCurrentArea());
    suspect->SetSelectable(true);
    game.AddPickable(suspect);

    // The player walks beside it; the question comes on arrival.
    suspect->SetPosition(480, 160, 0);
    player->SetGoalState(17);
    player->RunGoal();
    EXPECT_EQ(player->GetAskedSuspect(), id);
    EXPECT_EQ(game.GetPickKind(), World::kPickSuspect);
    EXPECT_EQ(player->MotionState(), WorldPlayer::kWalking);
}

TEST_F(PlayerGoalsTest, TheStandPointLiesBesideTheSuspectByTheFacing)
{
    RufkinObject* suspect = FirstSuspectArea();
    // The offset of the stand point from the suspect by facing 1-8.
    const int32_t standOff[9][2] = {{0, 0},  {-32, 0},  {-32, 32}, {0, 32},   {32, 32},
                                    {32, 0}, {32, -32}, {0, -32},  {-32, -32}};
    bool facings[9] = {};
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            // Places the suspect 128 pixels away along both axes and the diagonals, for example at
            // (448, 160) for dx 1 and dy 0.
            suspect->SetPosition(320 + dx * 128, 160 + dy * 128, 0);
            const int32_t facing = World::DirectionBetween(*player, *suspect);
            // The facing indexes both arrays below, so a value outside 1 to 8 must stop the test
            // here.
            ASSERT_TRUE(facing >= 1 && facing <= 8) << facing;
            facings[facing] = true;
            const GamePoint3 stand = game.SuspectStandPoint(*suspect);
            EXPECT_EQ(stand.x, suspect->GetX() + standOff[facing][0]) << facing;
            EXPECT_EQ(stand.y, suspect->GetY() + standOff[facing][1]) << facing;
            EXPECT_EQ(stand.z, 0);
        }
    }
    // Eight positions must give eight different facings; otherwise a row of the table could go
    // unchecked.
    for (int32_t facing = 1; facing <= 8; ++facing)
        EXPECT_TRUE(facings[facing]) << facing;
}

TEST_F(PlayerGoalsTest, APlayerBesideTheStandPointAsksAtOnce)
{
    RufkinObject* suspect = FirstSuspectArea();
    suspect->SetSelectable(true);
    game.AddPickable(suspect);
    // Facing 3: the stand point (336, 160) lies one tile from the player.
    suspect->SetPosition(336, 128, 0);
    const GamePoint3 stand = game.SuspectStandPoint(*suspect);
    ASSERT_EQ(stand.x, 336);
    ASSERT_EQ(stand.y, 160);
    player->SetGoalState(17);
    player->RunGoal();
    EXPECT_EQ(player->GetAskedSuspect(), game.Seeding().AreaSuspect(game.GetCurrentArea()));
    EXPECT_NE(player->MotionState(), WorldPlayer::kWalking);
    // The suspect's voice and turn towards the player are queued already.
    EXPECT_FALSE(game.ActionQueue().empty());
}

TEST_F(PlayerGoalsTest, AnUnknownGoalIsNone)
{
    player->SetGoalState(42);
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 0);
}

// A smart player that knows three clues and lacks its trap goes for a piece
// in another area in any turn, not only in the one a route ended in: the
// placement in its area leaves the route area set to that area.
TEST_F(PlayerGoalsTest, WithThreeCluesAPlacedPlayerSeeksAPieceElsewhere)
{
    game.SeedGame();
    SetArea(0);
    // Equal to the current area, as a placement leaves it. This is the case in which the player
    // must still look elsewhere.
    player->SetRouteArea(0);
    for (int32_t clue = 0; clue < 3; ++clue)
        player->AddClue(clue);
    player->SetSnacks(1);
    player->SetMovePoints(10, false);
    player->SetBrainEngine(game.Engine());
    game.Engine()->SetState(TurnEngine::stateWaiting);
    // Both conditions are needed for the result to mean anything: no rare piece lies in this area,
    // and the player does want one from another.
    ASSERT_EQ(game.RarePieceInArea(), nullptr);
    ASSERT_TRUE(player->NeedsPieceElsewhere());
    LogCapture log;
    player->GetBrain()->ThinkPoints();
    // Stops the test if the queue is empty, before its first entry is read.
    ASSERT_EQ(player->GetActionQueue()->GetCount(), 1) << log.Text();
    EXPECT_EQ(player->GetActionQueue()->CodeAt(0), 2) << log.Text();
}

}  // namespace
