/*
 * Runs the turn engines of variants 3 and 4 on a fake machine and checks how they behave in a
 * network game. Engines come from TurnEngine::Create and report to the FakeTurnContext they were
 * given, so a test drives an engine through its state calls and then reads its state and the
 * display calls recorded in the context. A pause and an open dialog both park the turn in state 8,
 * but they end differently: one by Resume, the other by a Step after the dialog is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Rules/MultiStandardTurnEngine.h"
#include "Rules/MultiTimedTurnEngine.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeTurnContext.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int32_t kNetworkVariants[] = {3, 4};

TEST(NetworkTurnEngineTest, PauseHoldsTheTurnUntilResumed)
{
    for (const int32_t variant : kNetworkVariants) {
        FakeTurnContext machine;
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
        engine->SetState(2);
        engine->Pause();
        EXPECT_EQ(engine->State(), 8) << variant;
        engine->Step();  // waits for the peers, not for a dialog
        EXPECT_EQ(engine->State(), 8) << variant;
        engine->Resume();
        EXPECT_EQ(engine->State(), 2) << variant;

        // Nothing saved: the state stays, the mark goes.
        engine->SetState(5);
        engine->Resume();
        EXPECT_EQ(engine->State(), 5) << variant;
        // Pause recorded the 1 and the two Resume calls a 0 each, so the display is told to drop
        // its mark even when no saved state was there to go back to.
        EXPECT_EQ(machine.display.calls, (Strings{"SetPaused 1", "SetPaused 0", "SetPaused 0"})) << variant;

        // A dialog holds state 8 too; it goes on once the dialog is gone.
        machine.dialogCurrent = true;
        engine->SetState(2);
        engine->Step();
        // The second Step shows that state 8 lasts while the dialog is up, rather than falling
        // back to 2 on the next step.
        engine->Step();
        EXPECT_EQ(engine->State(), 8) << variant;
        machine.dialogCurrent = false;
        engine->Step();
        EXPECT_EQ(engine->State(), 2) << variant;
    }
}

TEST(NetworkTurnEngineTest, TheTurnEndAnnouncementIsRemembered)
{
    for (const int32_t variant : kNetworkVariants) {
        FakeTurnContext machine;
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
        EXPECT_FALSE(engine->IsTurnEndAnnounced());
        engine->SetTurnEndAnnounced(true);
        EXPECT_TRUE(engine->IsTurnEndAnnounced());
        engine->SetTurnEndAnnounced(false);
        EXPECT_FALSE(engine->IsTurnEndAnnounced());
    }
    // Variant 0 ignores the setter, so callers can't use this flag to carry anything in a Standard
    // game.
    FakeTurnContext machine;
    const std::unique_ptr<TurnEngine> standard = TurnEngine::Create(0, machine);
    standard->SetTurnEndAnnounced(true);
    EXPECT_FALSE(standard->IsTurnEndAnnounced());
}

TEST(NetworkTurnEngineTest, OnlyTheDecidingMachineChecksTheBudget)
{
    struct Case {
        const char* name;
        int32_t variant;
        bool host;
        // The player under test sits at seat 1, so 1 makes the turn this machine's own and 0 makes
        // it another's.
        int32_t ownSeat;
        int32_t kind;
        // State 5 means this machine ended the turn; 2 means it left the decision to another
        // machine.
        int32_t state;
    };
    const Case cases[] = {
        {"MultiStandard, own seat", 3, false, 1, GameInstance::kindHuman, 5},
        {"MultiStandard, another seat", 3, true, 0, GameInstance::kindHuman, 2},
        {"MultiStandard, host for a computer", 3, true, 0, GameInstance::kindEasyComputer, 5},
        // The network timed engine checks a human's time as well.
        {"MultiTimed, own seat", 4, false, 1, GameInstance::kindHuman, 5},
        {"MultiTimed, client for a computer", 4, false, 0, GameInstance::kindEasyComputer, 2},
        {"MultiTimed, host for a computer", 4, true, 0, GameInstance::kindEasyComputer, 5},
    };
    for (const Case& c : cases) {
        FakeTurnContext machine;
        FakeTurnBudget& player = machine.AddPlayer(1, c.kind);
        // On a client no player has a brain.
        player.brain = player.brain && c.host;
        machine.MakeNetworkGame(c.host, c.ownSeat);
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(c.variant, machine);
        engine->Start();
        engine->SetState(2);
        // The points are emptied after the turn has begun and the state is set, so it is
        // CheckBudget that takes the state from 2 to 5.
        player.movePoints = 0;
        player.timeLeft = 9999;
        engine->CheckBudget();
        EXPECT_EQ(engine->State(), c.state) << c.name;
    }
}

}  // namespace
