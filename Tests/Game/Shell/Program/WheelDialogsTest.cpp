/*
 * Drives the wheel windows through the in-game UI harness: the question that offers or announces a
 * spin, the window that hands chaos spins to other players, and the fun and chaos spins
 * themselves. A test typically brings up a dialog, presses controls by number, then reads the
 * current dialog, the player's snacks and the log. Spins run on time, so those tests move the fake
 * clock for the animation and set the game's stopwatch for the closing. Variant, game mode and own
 * network slot live in shared objects, so a test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Gui/NGuiManager.h"
#include "Net/NetSession.h"
#include "Rules/World.h"
#include "Shell/InfoSettings.h"
#include "Support/FakeClock.h"
#include "Support/FakeUiShell.h"
#include "Support/InGameHarness.h"
#include "Support/LogCapture.h"
#include "Sys/NSysStopwatch.h"
#include "UI/ControlLookup.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/RufkinElementAnimation.h"
#include "UI/SpinChaosWheelDlg.h"
#include "UI/SpinFunWheelDlg.h"
#include "UI/UIManager.h"
#include "UI/WheelOChaos.h"
#include "UI/WheelQuestDlg.h"

namespace {

constexpr int32_t kComputerSeat = 1;

// The search resumes one character after each hit, not after the whole match, so overlapping
// matches count too: "aa" is found twice in "aaa". The log lines counted here cannot overlap
// themselves, so for them it is a plain count.
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The current player is looked up at the time of the call, and the tests keep the reference. It
// stands for the human only as long as the turn is the human's when this is called.
WorldPlayer& Human(InGame& game)
{
    return *game.world.CurrentPlayer();
}

}  // namespace

// Each row sets the snacks, asks one question, presses its way through and checks which dialog is
// current afterwards and what was paid. With 2 snacks, yes to a fun spin leaves 1 and opens the
// wheel, while yes to giving chaos spins still leaves 2, since those are paid for in the
// assignment window.
TEST(WheelDialogsTest, TheQuestionsThreeModesAndTheirAnswers)
{
    PlayWithUi([](InGame& game) {
        struct Row {
            int32_t mode;
            int32_t snacks;
            std::vector<int32_t> presses;
            // The dialog expected to be current after the last press; 0 means none.
            int32_t currentAfter;
            int32_t snacksAfter;
        };
        const Row rows[] = {
            {WheelQuestDlg::modeFunForSnack, 2, {3901}, DialogIds::kSpinFunWheelDlg, 1},
            {WheelQuestDlg::modeFunForSnack, 2, {3902}, 0, 2},
            {WheelQuestDlg::modeGiveChaosSpin, 2, {3901}, DialogIds::kWheelOChaos, 2},
            {WheelQuestDlg::modeGiveChaosSpin, 2, {3902}, 0, 2},
            // The notice of an assigned spin: a snack avoids it, "no" spins.
            {WheelQuestDlg::modeChaosSpin, 2, {3906, 3901}, 0, 1},
            {WheelQuestDlg::modeChaosSpin, 2, {3906, 3902}, DialogIds::kSpinChaosWheelDlg, 2},
            {WheelQuestDlg::modeChaosSpin, 0, {3906}, DialogIds::kSpinChaosWheelDlg, 0},
        };
        WorldPlayer& player = Human(game);
        for (const Row& row : rows) {
            // The last press is the answer; a 3906 before it only turns the notice into a
            // question.
            SCOPED_TRACE(std::to_string(row.mode) + " answered " + std::to_string(row.presses.back()) + " with " +
                         std::to_string(row.snacks) + " snacks");
            // The row before may have left a spin or the assignment window up, and the next
            // question has to become the current dialog, so both places are emptied first.
            game.ui.HideCurrent();
            game.ui.DestroyLeftWindow();
            player.SetSnacks(row.snacks);
            game.ui.ShowWheelQuestion(row.mode);
            ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kWheelQuestDlg);
            // The notice offers only its spin button; the questions yes and no.
            const bool notice = row.mode == WheelQuestDlg::modeChaosSpin;
            EXPECT_EQ(game.Shown(3900, 3906), notice);
            EXPECT_EQ(game.Shown(3900, 3901), !notice);
            EXPECT_EQ(game.Shown(3900, 3902), !notice);
            // Each mode has its own text control: 3904 for the fun spin, 3905 for the notice and
            // 3903 for giving chaos spins.
            const int32_t question = row.mode == WheelQuestDlg::modeFunForSnack ? 3904 : notice ? 3905 : 3903;
            // Visits 3903, 3904, 3905 and 3907. The step of two after 3905 skips 3906, which is
            // the notice's button and was checked above. 3907 never equals the expected text, so
            // it must be hidden when any mode first appears.
            for (int32_t id = 3903; id <= 3907; id += (id == 3905 ? 2 : 1))
                EXPECT_EQ(game.Shown(3900, id), id == question) << id;
            // The order matters for the notice: 3901 and 3902 are hidden until 3906 has been
            // pressed.
            for (int32_t id : row.presses)
                game.Press(Dialog(game.ui, DialogIds::kWheelQuestDlg), id);
            EXPECT_EQ(game.ui.CurrentDialogId(), row.currentAfter);
            EXPECT_EQ(player.Snacks(), row.snacksAfter);
        }
        // The last row ends with a chaos spin current, which is taken down before the harness
        // finishes.
        game.ui.HideCurrent();
    });
}

// Two time sources are checked apart. The fake clock carries the animation to the frame where the
// caption appears, and the stopwatch decides when the window closes and its outcome is applied.
TEST(WheelDialogsTest, ASpinShowsItsCaptionPastFrame108AndEndsOnceWhenItsTimeIsUp)
{
    PlayWithUi([](InGame& game) {
        // The spins outlast the help's hold: a help topic taking the screen
        // between them would refuse the next spin.
        InfoSettings::Get().SetHelpHints(false);
        struct Row {
            SharedRandom::Wheel wheel;
            int32_t variant;
            uint32_t shownMs;
            int32_t wheelId;
            // The caption of the game's wording, and the other one.
            int32_t caption;
            int32_t otherCaption;
            // Two snacks more, or two fewer: an outcome the test can see.
            int32_t outcome;
            int32_t snackChange;
        };
        // The chaos wheel swaps its captions with the variant: 4102 shows in the standard game and
        // 4103 with timed turns. Fun spins stay up for 18000 ms, chaos spins for 12000 ms.
        const Row rows[] = {
            {SharedRandom::Wheel::fun, GameInstance::variantStandard, 18000, 4001, 4002, 4003, 6, 2},
            {SharedRandom::Wheel::chaos, GameInstance::variantStandard, 12000, 4101, 4102, 4103, 7, -2},
            {SharedRandom::Wheel::chaos, GameInstance::variantTimedTurns, 12000, 4101, 4103, 4102, 7, -2},
        };
        NSysStopwatch& stopwatch = game.world.Services().stopwatch;
        WorldPlayer& player = Human(game);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.shownMs) + " in variant " + std::to_string(row.variant));
            GameInstance::Get().SetVariant(row.variant);
            // Three snacks leave room for both outcomes: two more make 5 and two fewer make 1, so
            // the loss is not cut short at zero.
            player.SetSnacks(3);
            game.ui.StartWheelSpin(row.wheel);
            auto* spin = dynamic_cast<SpinWheelDlg*>(game.ui.GetCurrent());
            ASSERT_NE(spin, nullptr);
            // Fixes the outcome after the spin was created, so that the snack change does not
            // depend on the draw.
            spin->SetOutcome(row.outcome);
            const int32_t snacks = player.Snacks();
            // The closing time is measured from here, so the rows do not depend on what the
            // stopwatch showed when they began.
            const uint32_t start = stopwatch.Elapsed();
            // Finds the animation anew at each call. It may only be called while the spin window
            // exists, as neither the control nor the cast is checked for null.
            auto frame = [&] {
                return dynamic_cast<NGfxElementAnimation*>(FindControl(spin, row.wheelId)->GetElement(0))->GetFrame();
            };
            game.Frames(2);
            EXPECT_TRUE(game.ui.IsWheelSpinning());
            EXPECT_FALSE(spin->ControlShown(row.caption));
            // At 10 frames a second a frame lasts 100 ms, so 10800 ms lead to frame 108, the last
            // one without a caption. The next 100 ms lead to frame 109, where it must show.
            game.clock.Advance(10800);
            game.Frames(2);
            EXPECT_EQ(frame(), 108);
            EXPECT_FALSE(spin->ControlShown(row.caption));
            game.clock.Advance(100);
            game.Frames(2);
            EXPECT_EQ(frame(), 109);
            EXPECT_TRUE(spin->ControlShown(row.caption));
            EXPECT_FALSE(spin->ControlShown(row.otherCaption));

            // Sets the stopwatch to a fixed point, whatever the frames above added to it. For the
            // fun wheel that is 17960 ms after the start, 40 ms short, so the window must still be
            // up and the snacks unchanged.
            stopwatch.SetElapsed(start + row.shownMs - 40);
            game.Frames(1);
            EXPECT_EQ(game.ui.GetCurrent(), spin);
            EXPECT_EQ(player.Snacks(), snacks);
            // Reaching the full time exactly is enough to close. After this frame the spin pointer
            // must not be followed any more, because the window is about to be destroyed.
            stopwatch.SetElapsed(start + row.shownMs);
            game.Frames(1);
            EXPECT_EQ(game.ui.CurrentDialogId(), 0);
            EXPECT_FALSE(game.ui.IsWheelSpinning());
            EXPECT_EQ(player.Snacks(), snacks + row.snackChange);
            game.Frames(3);
            EXPECT_EQ(player.Snacks(), snacks + row.snackChange) << "applied once";
            // No longer current, the window goes.
            EXPECT_EQ(game.ui.Spins().Count(), 0u);
        }
        // The variant belongs to the shared game instance and would otherwise carry over into
        // later tests.
        GameInstance::Get().SetVariant(GameInstance::variantStandard);
    });
}

// Follows the snacks through the assignment window. The window keeps its own count of what is left
// while seats are marked and unmarked, and confirming brings the player's snacks to that count and
// sets the pending spin.
TEST(WheelDialogsTest, GivingChaosSpinsCostsASnackEachAndUnmarkingRefunds)
{
    PlayWithUi([](InGame& game) {
        WorldPlayer& player = Human(game);
        auto& computer = *static_cast<WorldPlayer*>(game.world.PlayerAt(kComputerSeat));
        // A single snack makes both directions visible: marking takes the count from 1 to 0,
        // unmarking brings it back to 1.
        player.SetSnacks(1);
        game.ui.ShowWheelQuestion(WheelQuestDlg::modeGiveChaosSpin);
        game.Press(Dialog(game.ui, DialogIds::kWheelQuestDlg), 3901);
        auto* assign = dynamic_cast<WheelOChaos*>(game.ui.GetCurrent());
        ASSERT_NE(assign, nullptr);
        // Only the other player can be chosen: not the current one, not an
        // empty seat.
        for (int32_t seat = 0; seat < 4; ++seat)
            EXPECT_EQ(FindControl(assign, 3401 + seat)->IsEnabled(), seat == kComputerSeat) << seat;
        struct Step {
            int32_t press;
            bool marked;
            int32_t snacksLeft;
        };
        // The third press marks the seat again, so that there is an assignment to confirm below.
        const Step steps[] = {{3402, true, 0}, {3402, false, 1}, {3402, true, 0}};
        for (const Step& step : steps) {
            // Emptied before each press so that the last entry belongs to this press. The
            // unmarking press has to write an entry as well, since back() needs one.
            game.shell.journal.clear();
            game.Press(assign, step.press);
            EXPECT_EQ(assign->ControlShown(3408), step.marked);
            EXPECT_EQ(assign->SnacksLeft(), step.snacksLeft);
            // Marking plays one of Lirrel's chaos voices.
            const std::string& voice = game.shell.journal.back();
            // Compares text, not numbers: the entry must begin with "stream 23" and sort from
            // "stream 231" to "stream 235". The result is compared with the mark, so unmarking
            // must not play one of these voices.
            EXPECT_EQ(voice.rfind("stream 23", 0) == 0 && voice >= "stream 231" && voice <= "stream 235", step.marked)
                << voice;
        }
        game.Press(assign, 3406);
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        EXPECT_TRUE(computer.IsChaosSpinPending());
        EXPECT_EQ(player.Snacks(), 0);
        // Shown again, the player already given a spin stays marked and
        // cannot be chosen again.
        player.SetSnacks(2);
        // The assign pointer from before is used again, which relies on this window being kept
        // between showings. Spin windows are not kept that way.
        static_cast<void>(game.ui.ShowDialog(DialogIds::kWheelOChaos));
        EXPECT_FALSE(FindControl(assign, 3402)->IsEnabled());
        EXPECT_TRUE(assign->ControlShown(3408));
        EXPECT_EQ(assign->SnacksLeft(), 2);
        // Leaving by 3405 charges nothing, although the mark from the earlier assignment is still
        // shown.
        game.Press(assign, 3405);
        EXPECT_EQ(player.Snacks(), 2);
    });
}

// Plays the same assignment twice, once with this machine in the turn owner's seat 0 and once in
// seat 2. The local effects, the pending spin and the price, must be the same both times; only the
// packet line in the log differs.
TEST(WheelDialogsTest, InANetworkGameOnlyTheTurnOwnerSendsTheAssignments)
{
    PlayWithUi([](InGame& game) {
        GameInstance::Get().SetGameMode(GameInstance::modeNetwork);
        WorldPlayer& player = Human(game);
        auto& computer = *static_cast<WorldPlayer*>(game.world.PlayerAt(kComputerSeat));
        for (int32_t ownSeat : {0, 2}) {
            SCOPED_TRACE(ownSeat);
            NetSession::Get()->SetOwnSlot(ownSeat);
            // The first pass leaves the spin pending, and a player with a pending spin cannot be
            // chosen, so it is cleared for the second.
            computer.ClearChaosSpinPending();
            player.SetSnacks(2);
            // Made anew for each seat, so the count below covers one pass only.
            LogCapture log;
            auto* assign = dynamic_cast<WheelOChaos*>(game.ui.GetDialog(DialogIds::kWheelOChaos));
            // The window is fetched rather than shown, so its state for this turn is set up by
            // hand before any press.
            assign->Setup();
            game.Press(assign, 3402);
            game.Press(assign, 3406);
            EXPECT_EQ(Count(log.Text(), "Sending assign chaos spin packet for player 1\n"), ownSeat == 0 ? 1u : 0u);
            EXPECT_TRUE(computer.IsChaosSpinPending());
            EXPECT_EQ(player.Snacks(), 1);
            // Avoiding a chaos spin is charged here once, whoever posts it.
            auto* question = dynamic_cast<WheelQuestDlg*>(game.ui.GetDialog(DialogIds::kWheelQuestDlg));
            // The second of the two snacks pays here: assigning took the count from 2 to 1, and
            // avoiding the spin takes it from 1 to 0.
            question->Setup(WheelQuestDlg::modeChaosSpin);
            game.Press(question, 3906);
            game.Press(question, 3901);
            EXPECT_EQ(player.Snacks(), 0);
        }
        GameInstance::Get().SetGameMode(GameInstance::modeSinglePlayer);
        // Slot 4 lies past the seats 0 to 3, so no seat is this machine's own afterwards.
        NetSession::Get()->SetOwnSlot(4);
    });
}

// Spin windows are collected in a list. Asking for a new one or running a frame clears out old
// ones, but not while a spin is current.
TEST(WheelDialogsTest, EveryRequestMakesANewSpinAndOldSpinsGoOnceNotCurrent)
{
    PlayWithUi([](InGame& game) {
        LogCapture log;
        NGuiWindow* first = game.ui.GetDialog(DialogIds::kSpinFunWheelDlg);
        NGuiWindow* second = game.ui.GetDialog(DialogIds::kSpinFunWheelDlg);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Only the addresses are compared. The first window has already been destroyed at this
        // point, so its pointer must not be followed.
        EXPECT_NE(first, second);
        // The result is logged as the window is made, so two requests give two lines even though
        // neither window was shown.
        EXPECT_EQ(Count(log.Text(), "Fun Wheel Result = "), 2u);
        EXPECT_FALSE(second->IsVisible());
        // The first, never current, went when the second came.
        EXPECT_EQ(game.ui.Spins().Count(), 1u);
        game.Frames(1);
        EXPECT_EQ(game.ui.Spins().Count(), 0u);

        // A spin asked for while another is current stays hidden; both go
        // once neither is current.
        game.ui.ShowWheel(SharedRandom::Wheel::chaos);
        NGuiWindow* current = game.ui.GetCurrent();
        game.ui.ShowWheel(SharedRandom::Wheel::chaos);
        EXPECT_EQ(game.ui.GetCurrent(), current);
        EXPECT_EQ(Count(log.Text(), "Chaos Wheel Result = "), 2u);
        EXPECT_EQ(game.ui.Spins().Count(), 2u);
        // The hidden spin is not removed alone: as long as the other one is current, a frame
        // leaves both in the list.
        game.Frames(1);
        EXPECT_EQ(game.ui.Spins().Count(), 2u) << "the current spin stays";
        game.ui.HideCurrent();
        game.Frames(1);
        EXPECT_EQ(game.ui.Spins().Count(), 0u);
    });
}

// Builds every dialog from its class record and its named template section, without showing it,
// and checks that the listed controls exist. It catches a section that lost a control or a wheel
// whose animation is too short for its caption.
TEST(WheelDialogsTest, EveryWheelSectionBuildsWithItsControls)
{
    PlayWithUi([](InGame&) {
        LogCapture log;
        struct Section {
            std::string name;
            const NSysClassInfo* record;
            std::vector<int32_t> controls;
        };
        std::vector<Section> sections = {
            {"WheelQuestDlg", &WheelQuestDlg::s_classRecord, {3901, 3902, 3903, 3904, 3905, 3906, 3907}},
            {"AssignAWheel", &WheelOChaos::s_classRecord, {3401, 3402, 3403, 3404, 3405, 3406, 3407, 3408, 3409, 3410}},
        };
        // One class serves twelve sections for each wheel, named with the numbers 1 to 12, so 24
        // sections join the two above.
        for (int32_t segment = 1; segment <= 12; ++segment) {
            sections.push_back(
                {"SpinFunWheelDlg" + std::to_string(segment), &SpinFunWheelDlg::s_classRecord, {4001, 4002, 4003}});
            sections.push_back(
                {"SpinChaosWheelDlg" + std::to_string(segment), &SpinChaosWheelDlg::s_classRecord, {4101, 4102, 4103}});
        }
        for (const Section& section : sections) {
            SCOPED_TRACE(section.name);
            NGuiWindow* window = CreateDialogFromClass(section.record, 0, 0, NGfxRect{}, nullptr, 1);
            auto* dialog = dynamic_cast<UIBase*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->CreateFromTemplate(section.name.c_str()));
            EXPECT_FALSE(dialog->IsVisible());
            for (int32_t id : section.controls)
                EXPECT_NE(FindControl(dialog, id), nullptr) << id;
            // Three controls mark a section as a wheel, the other two having 7 and 10. The wheel
            // itself must be listed first, because controls[0] is taken as the animation below.
            if (section.controls.size() == 3) {
                // The wheel is a sounding animation long enough for the
                // caption to show before the spin closes.
                auto* wheel =
                    dynamic_cast<RufkinElementAnimation*>(FindControl(dialog, section.controls[0])->GetElement(0));
                ASSERT_NE(wheel, nullptr);
                ASSERT_NE(wheel->GetAnimation(), nullptr);
                // Frames count from 0, so frame 109, the first with a caption, needs at least 110
                // frames. The rate of 10 is what makes a frame last the 100 ms that the timing
                // test relies on.
                EXPECT_GE(wheel->GetAnimation()->GetFrameCount(), 110);
                EXPECT_EQ(wheel->GetAnimation()->GetRate(), 10);
                EXPECT_EQ(wheel->GetAnimation()->GetPlayMode(), NGfxAnimation::kOnce);
            }
            NGuiManager::Get()->DestroyNow(dialog);
        }
        // Checked once for all sections; the whole log is printed on failure, since the trace of
        // the single section is gone by then.
        EXPECT_EQ(log.Text().find("missing"), std::string::npos) << log.Text();
        EXPECT_EQ(log.Text().find("ERROR"), std::string::npos) << log.Text();
    });
}
