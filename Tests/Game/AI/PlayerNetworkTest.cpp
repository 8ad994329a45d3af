/*
 * Plays the same moves on simulated machines that differ in mode, host role and own seat, and
 * checks which messages each one sends and what happens locally. A table row is seated first,
 * which starts the game and makes seat 1 current; then the player acts and the recorded messages
 * are compared as text, a message number followed by four values. The rule throughout is that only
 * the machine acting for the current player sends, and only in a network game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Support/FakeBrain.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"

namespace {

// Seat 1 is the current player; this machine holds seat ownSeat.
struct Machine {
    int32_t mode;
    int32_t variant;
    bool host;
    int32_t ownSeat;
    int32_t currentKind;
    // Whether this machine acts for the current player.
    bool acts;
};

// A machine acts in single player, when it holds seat 1 itself, or when it is the host and seat 1
// is a computer. The fourth row is a host facing another machine's human and the fifth a guest
// facing a computer, so neither acts.
const Machine kMachines[] = {
    {GameInstance::modeSinglePlayer, GameInstance::variantStandard, false, 0, GameInstance::kindHuman, true},
    {GameInstance::modeNetwork, GameInstance::variantMultiStandard, false, 1, GameInstance::kindHuman, true},
    {GameInstance::modeNetwork, GameInstance::variantMultiStandard, true, 0, GameInstance::kindEasyComputer, true},
    {GameInstance::modeNetwork, GameInstance::variantMultiStandard, true, 0, GameInstance::kindHuman, false},
    {GameInstance::modeNetwork, GameInstance::variantMultiStandard, false, 0, GameInstance::kindEasyComputer, false},
    {GameInstance::modeNetwork, GameInstance::variantMultiTimed, false, 1, GameInstance::kindHuman, true},
};

// Kept apart from the test fixture so that a loop can build a fresh game for each row.
class NetworkGame : public PlayerGame {
public:
    void Seat(const Machine& m)
    {
        // Mode, host role and own seat are set before the game starts, and the sent messages are
        // cleared last so that those from starting up do not count.
        machine.setup.SetGameMode(m.mode);
        machine.session.host = m.host;
        machine.session.ownSlot = m.ownSeat;
        Start({GameInstance::kindHuman, m.currentKind}, m.variant);
        world.Engine()->SetPlayer(1);
        machine.session.sent.clear();
    }
};

class PlayerNetworkTest : public ::testing::Test, public NetworkGame {};

std::string Trace(const Machine& m)
{
    return "mode " + std::to_string(m.mode) + " variant " + std::to_string(m.variant) + " host " +
           std::to_string(m.host) + " own " + std::to_string(m.ownSeat) + " kind " + std::to_string(m.currentKind);
}

TEST_F(PlayerNetworkTest, WalkOrdersGoOutFromTheActingMachineOnly)
{
    for (const Machine& m : kMachines) {
        NetworkGame test;
        test.Seat(m);
        Player_AI& player = *test.Player(1);
        player.SetTimeLeft(4321);
        // The order carries where the walk planned here ends.
        ASSERT_TRUE(player.WalkTo(GamePoint3{320, 96, 0}, nullptr, nullptr, true)) << Trace(m);
        // In single player nothing is sent and the player does not walk, which also shows that the
        // WalkTo above only planned the path.
        player.SendMoveTo(320, 96);
        std::vector<std::string> expected;
        const bool network = m.mode == GameInstance::modeNetwork;
        // In the timed variant the time left goes out ahead of the order, so the last row expects
        // two messages in this sequence.
        if (m.acts && m.variant == GameInstance::variantMultiTimed)
            expected.push_back("28 4321 -1 -1 -1");
        if (m.acts && network)
            expected.push_back("24 320 96 320 96");
        EXPECT_EQ(test.Sent(), expected) << Trace(m);
        // The order is carried out here too: the player walks there.
        EXPECT_EQ(player.GetMotionState() == Base_AI::motionWalk, m.acts && network) << Trace(m);
    }
}

TEST_F(PlayerNetworkTest, AnAccusationPlaysItsSequenceAndGoesOutFromTheActingMachine)
{
    for (const Machine& m : kMachines) {
        for (bool right : {true, false}) {
            NetworkGame test;
            test.Seat(m);
            Player_AI& player = *test.Player(1);
            const int32_t culprit = test.world.Seeding().Culprit();
            // The remainder wraps suspect 5 round to 0, so the wrong suspect is a valid one and
            // differs from the culprit.
            const int32_t accused = right ? culprit : (culprit + 1) % 6;
            // The accused has to be in the current area, since the accusation is made to the
            // suspect found there.
            test.world.SetCurrentArea(test.world.Seeding().AreaOfSuspect(accused));
            Suspect_AI* here = test.AreaSuspect();
            ASSERT_NE(here, nullptr);
            player.AskCurrentSuspect(accused);
            // The dialog, the halted suspect and the movie are expected on all rows, including
            // machines that do not act; only the message depends on acting.
            EXPECT_TRUE(test.world.IsDialogOpen());
            EXPECT_FALSE(here->MayAct());
            EXPECT_EQ(test.machine.ui.calls.back(),
                      (right ? "PlaySuccessMovies " : "PlayBungledMovie ") + std::to_string(accused));
            std::vector<std::string> expected;
            if (m.acts && m.mode == GameInstance::modeNetwork)
                expected.push_back("42 " + std::to_string(right ? 1 : 0) + " " + std::to_string(accused) + " -1 -1");
            EXPECT_EQ(test.Sent(), expected) << Trace(m) << " right " << right;
            // The cast gives null when the player has no FakeBrain, and the check is then skipped.
            // Where there is one, it hears of wrong accusations only.
            if (auto* brain = dynamic_cast<FakeBrain*>(player.GetBrain())) {
                const bool told = !brain->calls.empty() && brain->calls.back() == "OnWrongAccusation 0";
                EXPECT_EQ(told, !right) << Trace(m);
            }
        }
    }
}

TEST_F(PlayerNetworkTest, NoSuspectToAccuseOnlyLogs)
{
    // This row acts for the current player in a network game, so the empty message list comes from
    // the bad suspect numbers. 6 and -1 lie just outside the range 0 to 5.
    Seat(kMachines[1]);
    LogCapture log;
    Player(1)->AskCurrentSuspect(6);
    Player(1)->AskCurrentSuspect(-1);
    EXPECT_FALSE(world.IsDialogOpen());
    EXPECT_TRUE(machine.ui.calls.empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(log.Text().find("AskCurrentSuspect: no suspect 6 to accuse"), std::string::npos);
}

TEST_F(PlayerNetworkTest, AChaosSpinGoesOutToThePeers)
{
    machine.setup.SetGameMode(GameInstance::modeNetwork);
    machine.session.host = true;
    machine.session.ownSlot = 0;
    Start({GameInstance::kindHuman, GameInstance::kindSmartComputer}, GameInstance::variantMultiStandard);
    world.Engine()->SetPlayer(1);
    Player_AI& player = *Player(1);
    player.SetSnacks(4);
    // The fake brain picks seat 0 as the target, which is the 0 after message number 29. The spin
    // costs seat 1 one snack, 4 to 3, and is left pending on seat 0.
    static_cast<FakeBrain&>(*player.GetBrain()).chaosTarget = 0;
    player.AssignChaosSpin();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"29 0 -1 -1 -1"}));
    EXPECT_TRUE(Player(0)->IsChaosSpinPending());
    EXPECT_EQ(player.Snacks(), 3);
}

// A dialog opens and closes on the machine that decides for the current
// player while another human of that machine updates first: the others are
// told once that it opened and once that it closed, with the current
// player's time left, which they take for their copy of its clock.
TEST_F(PlayerNetworkTest, AWindowGoesOutOnceWithTheCurrentPlayersClock)
{
    machine.setup.SetGameMode(GameInstance::modeNetwork);
    machine.session.ownSlot = 1;
    Start({GameInstance::kindHuman, GameInstance::kindHuman}, GameInstance::variantMultiTimed);
    world.Engine()->SetPlayer(1);
    // Different clocks show whose time is sent: the closing message must carry 4321 from seat 1,
    // although seat 0 updates first.
    Player(0)->SetTimeLeft(1111);
    Player(1)->SetTimeLeft(4321);
    machine.session.sent.clear();
    const auto frames = [&](int32_t count) {
        for (int32_t frame = 0; frame < count; ++frame)
            for (int32_t seat = 0; seat < 2; ++seat)
                Player(seat)->Update();
    };
    machine.ui.dialogCurrent = true;
    // The second frame with an unchanged dialog must send nothing, so four updates give one
    // message.
    frames(2);
    machine.ui.dialogCurrent = false;
    frames(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"38 1 -1 -1 -1", "38 0 4321 -1 -1"}));
}

}  // namespace
