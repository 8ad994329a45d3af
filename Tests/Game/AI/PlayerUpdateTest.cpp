/*
 * Steps a computer player through single frames with Update and checks whether it thinks, takes a
 * queued goal, loses turn time or ends its turn. The engine state decides much of this, so tests
 * put the engine in its waiting state before updating. A thinking brain only queues a goal; a
 * later Update takes it from the queue and makes it the goal state. Tests that restart the engine
 * select the player and the state again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AI/AIActionQueue.h"
#include "AI/QueuedAction.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/GoalFixture.h"
#include "Support/LogCapture.h"

namespace {

class PlayerUpdateTest : public GoalFixture {
protected:
    // The state in which a computer player may think; a test that starts the engine anew calls
    // this after the start.
    void Wait() { game.Engine()->SetState(TurnEngine::stateWaiting); }
    // The brain thought this frame: it queued a goal (or the update took
    // one from the queue).
    bool Thought() const { return player->GetActionQueue()->GetCount() > 0 || player->GoalState() != 0; }
};

// Each row changes one condition from a common starting point, then runs one Update. The two
// network rows give this machine seat 1 while the player sits in seat 0: the host still thinks for
// it, a client does not.
TEST_F(PlayerUpdateTest, WhenAComputerPlayerThinks)
{
    const struct {
        const char* name;
        // Runs after the reset in the loop below, so it needs to set only what differs from the
        // plain waiting case.
        std::function<void()> setUp;
        bool thinks;
        // The engine state expected after the update. It differs from waiting where the row itself
        // pauses the engine, and where Update finds no move points left and moves on to
        // stateBudgetSpent.
        int32_t state;
    } rows[] = {
        {"waiting for its action", [] {}, true, TurnEngine::stateWaiting},
        {"a system dialog",
         [this] {
             machine.ui.dialogCurrent = true;
             machine.ui.dialogId = 4300;
         },
         false, TurnEngine::stateWaiting},
        {"another dialog",
         [this] {
             machine.ui.dialogCurrent = true;
             machine.ui.dialogId = 4000;
         },
         false, TurnEngine::stateWaiting},
        {"move lock with the queue busy",
         [this] {
             game.SetMoveLock(true);
             game.QueueAction(QueuedAction{});
         },
         false, TurnEngine::stateWaiting},
        {"move lock with a sound playing",
         [this] {
             game.SetMoveLock(true);
             game.SetPlayingSound(12);
         },
         false, TurnEngine::stateWaiting},
        {"move lock, nothing queued", [this] { game.SetMoveLock(true); }, true, TurnEngine::stateWaiting},
        {"move lock, hidden",
         [this] {
             // With nothing queued and no sound playing, a visible player gets past the lock, as
             // the row above shows. A hidden one stays held.
             game.SetMoveLock(true);
             player->SetVisible(false);
         },
         false, TurnEngine::stateWaiting},
        {"paused", [this] { game.Engine()->SetState(TurnEngine::statePaused); }, false, TurnEngine::statePaused},
        {"a network client", [this] { machine.MakeNetworkGame(false, 1); }, false, TurnEngine::stateWaiting},
        {"a network host", [this] { machine.MakeNetworkGame(true, 1); }, true, TurnEngine::stateWaiting},
        {"budget spent", [this] { player->SetMovePoints(0, false); }, false, TurnEngine::stateBudgetSpent},
        {"not the current player", [this] { game.Engine()->SetPlayer(1); }, false, TurnEngine::stateWaiting},
    };
    // The rows share one fixture, so whatever a row may change is put back first: the game mode
    // after the network rows, the engine state after the pause, and the move points after the
    // spent budget.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        machine.ui.dialogCurrent = false;
        machine.setup.SetGameMode(GameInstance::modeSinglePlayer);
        game.SetMoveLock(false);
        game.ClearActions();
        game.SetPlayingSound(QueuedAction::kNoSound);
        player->SetVisible(true);
        player->SetMovePoints(3, false);
        // Thought() reads the goal state and the queue, so a goal left from an earlier row would
        // count as thinking.
        player->SetGoalState(0);
        player->GetActionQueue()->Clear();
        game.Engine()->SetPlayer(0);
        Wait();
        row.setUp();
        player->Update();
        EXPECT_EQ(Thought(), row.thinks);
        EXPECT_EQ(game.Engine()->State(), row.state);
    }
}

TEST_F(PlayerUpdateTest, TheBrainThinksWithWhatThePlayerKnows)
{
    Wait();
    player->AddSnackHotspot(3, 0);
    LogCapture log;
    player->Update();
    // One frame queues the goal without starting it, so it can still be read from the queue.
    ASSERT_EQ(player->GetActionQueue()->GetCount(), 1);
    EXPECT_EQ(player->GetActionQueue()->CodeAt(0), 12);
    EXPECT_NE(log.Text().find("***** Tavo is clicking suspect spawned snack.(SMART)\n"), std::string::npos);
    EXPECT_EQ(machine.sound.samples, std::vector<int32_t>{0});
    // Elsewhere the hotspot is not here.
    player->GetActionQueue()->Clear();
    SetArea(2);
    player->Update();
    EXPECT_NE(player->GetActionQueue()->CodeAt(0), 12);
}

TEST_F(PlayerUpdateTest, MoveLockClearsForAVisiblePlayer)
{
    Wait();
    game.SetMoveLock(true);
    // Switched off first, so that the check below shows Update turning it on again as the lock
    // clears.
    game.SetCameraFollowsPlayer(false);
    player->Update();
    EXPECT_FALSE(game.IsMoveLocked());
    EXPECT_TRUE(game.CameraFollowsPlayer());
}

TEST_F(PlayerUpdateTest, QueuedGoalsComeBeforeThinking)
{
    Wait();
    // Goals leave the queue in the order they were pushed. One Update does one step: it takes 11,
    // the next ends it and leaves goal state 0, and only the third takes 13.
    player->GetActionQueue()->Push(11);
    player->GetActionQueue()->Push(13);
    player->Update();
    EXPECT_EQ(player->GoalState(), 11);
    // Goal 11 with nothing seeded here ends; the next frame takes 13.
    player->Update();
    EXPECT_EQ(player->GoalState(), 0);
    player->Update();
    EXPECT_EQ(player->GoalState(), 13);
}

TEST_F(PlayerUpdateTest, TheFunWheelOfferQueuesASpinWhenTheBrainWantsOne)
{
    // A smart brain with no clues spends snacks only above three.
    for (const auto& [snacks, spins] : {std::pair{6, true}, std::pair{3, false}}) {
        SCOPED_TRACE(snacks);
        // Removes what an earlier round queued, or the count below would include it.
        player->GetActionQueue()->Clear();
        player->SetSnacks(snacks);
        game.Engine()->SetState(TurnEngine::stateFunWheelOffer);
        // The turn phase answers the offer itself and returns to waiting either way. With 6 snacks
        // it leaves one queued spin; with 3, which is not above three, it leaves none.
        game.RunTurnPhase();
        EXPECT_EQ(game.Engine()->State(), TurnEngine::stateWaiting);
        EXPECT_EQ(player->GetActionQueue()->GetCount(), spins ? 1 : 0);
        if (spins) {
            player->Update();
            EXPECT_EQ(player->GoalState(), Player_AI::kGoalFunWheel);
        }
    }
}

TEST_F(PlayerUpdateTest, ATimedTurnLosesOneFramesTimeAFrameWithThreePlayersInTheArea)
{
    AddComputer(1, GameInstance::kindEasyComputer, 200, 100);
    AddComputer(2, GameInstance::kindMediumComputer, 400, 100);
    // The players are added before the engine starts with the timed variant, and the current
    // player and waiting state are set on it afterwards.
    machine.StartEngine(GameInstance::variantTimedTurns);
    game.Engine()->SetPlayer(0);
    Wait();
    player->SetTimeLeft(60000);
    // Keep the brain from acting: a system dialog stops every update but the
    // clock's; here the goal is busy instead.
    player->SetGoalState(8);
    machine.ui.wheelSpinning = false;
    const int32_t before = player->TimeLeft();
    // Seats 1 and 2 are updated in the same frame as the current player. The clock must lose
    // FrameMs() once, not three times, so time may not be charged per updated player.
    for (int32_t seat = 0; seat < 3; ++seat)
        static_cast<Player_AI*>(game.Cast().players[static_cast<size_t>(seat)])->Update();
    EXPECT_EQ(before - player->TimeLeft(), game.FrameMs());
}

TEST_F(PlayerUpdateTest, AHumanEndsTheTurnOnceItsEndIsAnnounced)
{
    machine.setup.SetPlayerKind(0, GameInstance::kindHuman);
    // Replaces the fixture's computer brain to match the new kind of seat 0; the brain maker is
    // left empty for a human.
    player->CreateBrain(GameInstance::kindHuman, {});
    machine.MakeNetworkGame(true, 0);
    machine.StartEngine(GameInstance::variantMultiStandard);
    game.Engine()->SetPlayer(0);
    Wait();
    // Set by hand in place of a real announcement. With it set, a single Update takes the engine
    // from waiting to the turn's end.
    game.Engine()->SetTurnEndAnnounced(true);
    player->Update();
    EXPECT_EQ(game.Engine()->State(), TurnEngine::stateTurnEnd);
}

}  // namespace
