#include <gtest/gtest.h>

#include <string>

#include "AI/Player_AI.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"

namespace {

constexpr int64_t kTurnFrames = 60000 / HeadlessGame::kFrameMs + 1000;

// A Standard game of smart computer players, its first seat waiting for its
// action with 2 snacks.
class WheelSpinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSetup gameSetup;
        gameSetup.seed = 21;
        game.Start(gameSetup);
        for (int64_t frame = 0; frame < kTurnFrames && world().Engine()->State() != TurnEngine::stateWaiting; ++frame)
            ASSERT_TRUE(game.Frame()) << game.Failure();
        player = dynamic_cast<Player_AI*>(world().CurrentPlayer());
        ASSERT_NE(player, nullptr);
        player->SetSnacks(2);
    }

    World& world() { return game.Machine().GetWorld(); }
    HeadlessUi& ui() { return game.Machine().ui; }

    // The generator's state from which the first draw of a wheel gives segment.
    static uint32_t StateForSegment(int32_t segment)
    {
        for (uint32_t state = 0;; ++state) {
            SharedRandom probe;
            probe.SetState(state);
            if (static_cast<int32_t>(probe.Draw(SharedRandom::kWheelSegments)) == segment)
                return state;
        }
    }

    size_t Count(const std::string& line) const
    {
        const std::string text = game.Record().Text();
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }

    HeadlessGame game;
    Player_AI* player = nullptr;
};

// A computer player's fun wheel goal: one snack, the segment drawn once as
// the dialog shows, the dialog current (the turn paused) while the wheel
// turns (the goal standing meanwhile), then hidden with the outcome applied
// once and the goal ended: segment 11 gives two snacks.
TEST_F(WheelSpinTest, AFunSpinTurnsItsFramesThenPaysOutOnce)
{
    game.Machine().random.SetState(StateForSegment(11));
    player->SetGoalState(Player_AI::kGoalFunWheel);
    player->RunGoal();
    EXPECT_EQ(player->Snacks(), 1);
    EXPECT_EQ(player->GoalState(), Player_AI::kGoalFunWheel);
    for (int32_t frame = 1; frame < ui().spinFrames; ++frame) {
        ASSERT_TRUE(game.Frame()) << game.Failure();
        EXPECT_TRUE(ui().DialogCurrent()) << frame;
        EXPECT_EQ(ui().CurrentDialogId(), 4000);
        EXPECT_TRUE(ui().IsWheelSpinning()) << frame;
        EXPECT_EQ(world().Engine()->State(), TurnEngine::statePaused) << frame;
        EXPECT_EQ(player->Snacks(), 1) << frame;
    }
    ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_FALSE(ui().DialogCurrent());
    EXPECT_FALSE(ui().IsWheelSpinning());
    EXPECT_EQ(player->Snacks(), 3);
    EXPECT_EQ(player->GoalState(), 0);
    for (int32_t frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_EQ(world().Engine()->State(), TurnEngine::stateWaiting);
    EXPECT_EQ(player->Snacks(), 3);
    EXPECT_EQ(Count("Fun Wheel Result = 11\n"), 1u) << game.Failure();
}

// The wheel question dialog's spins: the fun wheel costs the current player
// a snack, the chaos wheel (also the notice of an assigned spin, whose one
// button spins it) costs nothing; each shows its spin dialog.
TEST_F(WheelSpinTest, TheQuestionDialogsSpinsCostWhatTheySay)
{
    const struct {
        void (*start)(HeadlessUi& ui);
        int32_t dialog;
        int32_t snacks;
    } rows[] = {
        {[](HeadlessUi& ui) { ui.StartWheelSpin(SharedRandom::Wheel::fun); }, 4000, 1},
        {[](HeadlessUi& ui) { ui.StartWheelSpin(SharedRandom::Wheel::chaos); }, 4100, 2},
        {[](HeadlessUi& ui) { ui.ShowWheelQuestion(0); }, 4100, 2},
    };
    for (const auto& row : rows) {
        player->SetSnacks(2);
        // An outcome that changes no snacks: fun segment 2, chaos segment 2.
        game.Machine().random.SetState(StateForSegment(2));
        row.start(ui());
        EXPECT_EQ(ui().CurrentDialogId(), row.dialog);
        EXPECT_EQ(player->Snacks(), row.snacks) << row.dialog;
        for (int32_t frame = 0; frame < ui().spinFrames; ++frame)
            ASSERT_TRUE(game.Frame()) << game.Failure();
        EXPECT_FALSE(ui().DialogCurrent()) << row.dialog;
    }
}

}  // namespace
