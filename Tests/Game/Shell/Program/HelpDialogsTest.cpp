/*
 * Runs a game with its interface and checks when help topics and chase texts appear, what their
 * buttons do, and which dialog is current afterwards. A test asks the UIManager for a topic or a
 * chase stage, moves the fake clock or presses a control, then reads the current dialog, the
 * visible controls and the shell's journal. Help depends on state kept between requests: a hold
 * that begins when the dialog is built, the request that releases it, and the topics already
 * shown. The order of requests and clock steps therefore matters, and several tests call
 * ReleaseHelp first to get past the hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Shell/InfoSettings.h"
#include "Support/FakeClock.h"
#include "Support/FakeUiShell.h"
#include "Support/InGameHarness.h"
#include "Support/ProgramHarness.h"
#include "UI/ChaseTextDlg.h"
#include "UI/ControlLookup.h"
#include "UI/MopsaHelpDlg.h"
#include "UI/UIManager.h"

namespace {

// Seat 0 is the human's in these tests; this one is made current where a row needs a computer's
// turn.
constexpr int32_t kComputerSeat = 1;

// For use only where the dialog exists and has this class, as the cast's result is used directly.
// The reference is to the interface's own dialog, so it shows later changes.
MopsaHelpDlg& Help(InGame& game)
{
    return *dynamic_cast<MopsaHelpDlg*>(Dialog(game.ui, DialogIds::kMopsaHelpDlg));
}

ChaseTextDlg& ChaseText(InGame& game)
{
    return *dynamic_cast<ChaseTextDlg*>(Dialog(game.ui, DialogIds::kChaseTextDlg));
}

// Compares whole lines over the entire journal, so "stream 191" is not found in "stop stream 191".
// It tells that a line was written at some time, not when.
bool Journaled(const InGame& game, const std::string& line)
{
    const auto& journal = game.shell.journal;
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

// The game's own requests stop; the test asks for topics itself, first past
// the hold that began when the dialog was built, at most a frame ago.
void ReleaseHelp(InGame& game)
{
    // Stops the requests the game makes by itself; those made through ShowHelpTopic still show
    // their pages, as the tests rely on.
    InfoSettings::Get().SetHelpHints(false);
    game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSpareTopic);
    // Longer than the whole hold, so it is over whether the dialog was built by the request above
    // or shortly before.
    game.clock.Advance(MopsaHelpDlg::kHoldMs + 100);
    // The first request after the hold only releases the help and shows nothing. The spare topic
    // is spent on it, so that the next request, for a topic under test, shows at once.
    game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSpareTopic);
    ASSERT_EQ(game.ui.CurrentDialogId(), 0);
}

void PressOk(InGame& game)
{
    game.Press(&Help(game), MopsaHelpDlg::kOk);
}

}  // namespace

// A topic that no help dialog could be made for still ends the waits on it
// (the player's update, the chase's start).
TEST(HelpDialogsTest, WithoutAHelpDialogATopicAskedForCountsAsShown)
{
    // A bare manager, with no game and no dialogs loaded. Only the topic that was asked for is
    // marked; the clue's stays unmarked.
    UIManager ui;
    EXPECT_FALSE(ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kSuspectTopic));
    ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
    EXPECT_TRUE(ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kSuspectTopic));
    EXPECT_FALSE(ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kClueTopic));
}

TEST(HelpDialogsTest, TheHelpHoldsBackFiveSecondsThenShowsEachTopicOncePerGame)
{
    PlayWithUi([](InGame& game) {
        InfoSettings::Get().SetHelpHints(false);
        // A request that is held back must also leave its topic unmarked, or the topic could not
        // be shown later.
        const auto nothingShown = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(game.ui.CurrentDialogId(), 0);
            EXPECT_FALSE(Help(game).IsVisible());
            EXPECT_FALSE(game.ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kSuspectTopic));
        };
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        nothingShown("the request that builds the dialog");
        // Stops 100 ms short of the hold's end; the 200 ms added later bring the total to kHoldMs
        // + 100, just past it.
        game.clock.Advance(MopsaHelpDlg::kHoldMs - 100);
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        nothingShown("within the hold");
        game.clock.Advance(200);
        // Although the hold is over, this request only lifts it; it takes the following one to
        // bring up the page.
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        nothingShown("the request that releases the help");

        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kMopsaHelpDlg);
        EXPECT_TRUE(Help(game).IsVisible());
        EXPECT_TRUE(game.Shown(DialogIds::kMopsaHelpDlg, DialogIds::MopsaHelpDlg::kSuspectTopic));
        EXPECT_TRUE(game.Shown(DialogIds::kMopsaHelpDlg, MopsaHelpDlg::kOk));
        EXPECT_FALSE(game.Shown(DialogIds::kMopsaHelpDlg, MopsaHelpDlg::kNext));
        EXPECT_TRUE(game.ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kSuspectTopic));
        // Streams are numbered in step with the topics: 4703 has stream 179, so 4712 has 188.
        EXPECT_TRUE(Journaled(game, "stream " + std::to_string(179 + DialogIds::MopsaHelpDlg::kSuspectTopic - 4703)));
        // Another topic waits while a page is up.
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kClueTopic);
        EXPECT_TRUE(game.Shown(DialogIds::kMopsaHelpDlg, DialogIds::MopsaHelpDlg::kSuspectTopic));
        EXPECT_FALSE(game.ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kClueTopic));

        PressOk(game);
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        EXPECT_EQ(Help(game).ShownTopic(), MopsaHelpDlg::kNoTopic);
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        EXPECT_EQ(game.ui.CurrentDialogId(), 0) << "a topic shows once per game";
        // The clue's earlier request was refused, not queued: nothing came up after OK, so it has
        // to be asked for again.
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kClueTopic);
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kMopsaHelpDlg);
        EXPECT_TRUE(game.Shown(DialogIds::kMopsaHelpDlg, DialogIds::MopsaHelpDlg::kClueTopic));
        EXPECT_FALSE(game.Shown(DialogIds::kMopsaHelpDlg, DialogIds::MopsaHelpDlg::kSuspectTopic));
    });
}

// Nothing shows on a computer's turn or in a network game, and the turn
// pages never in TimedTurns. What nothing will show counts as shown, so no
// wait hangs on it; the silent situations leave their topics for later.
TEST(HelpDialogsTest, TopicsShowOnlyToAHumanOfAGameOnOneMachine)
{
    PlayWithUi([](InGame& game) {
        ReleaseHelp(game);
        GameInstance& setup = GameInstance::Get();
        TurnEngine& engine = *game.world.Engine();
        // The table holds both kinds of refusal: the first two rows are silent situations that
        // keep their topics, the TimedTurns rows that show nothing use theirs up.
        struct Row {
            const char* situation;
            int32_t topic;
            bool computerTurn;
            int32_t mode;
            int32_t variant;
            bool shows;
        };
        const Row rows[] = {
            {"computer's turn", 4712, true, GameInstance::modeSinglePlayer, GameInstance::variantStandard, false},
            {"network game", 4719, false, GameInstance::modeNetwork, GameInstance::variantStandard, false},
            {"TimedTurns, turn pages", DialogIds::MopsaHelpDlg::kTurnPagesFirst, false, GameInstance::modeSinglePlayer,
             GameInstance::variantTimedTurns, false},
            {"TimedTurns, trap part found", 4725, false, GameInstance::modeSinglePlayer,
             GameInstance::variantTimedTurns, false},
            {"TimedTurns, a clue", DialogIds::MopsaHelpDlg::kClueTopic, false, GameInstance::modeSinglePlayer,
             GameInstance::variantTimedTurns, true},
            {"Standard, a manhole", 4721, false, GameInstance::modeSinglePlayer, GameInstance::variantStandard, true},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.situation);
            // Every row sets player, mode and variant, so none depends on what the row before left
            // behind.
            engine.SetPlayer(row.computerTurn ? kComputerSeat : 0);
            setup.SetGameMode(row.mode);
            setup.SetVariant(row.variant);
            game.ui.ShowHelpTopic(row.topic);
            EXPECT_EQ(game.ui.CurrentDialogId(), row.shows ? DialogIds::kMopsaHelpDlg : 0);
            EXPECT_EQ(game.Shown(DialogIds::kMopsaHelpDlg, row.topic), row.shows);
            // True in every row, but for different reasons: the page was shown, the topic was
            // skipped for good, or the present situation allows no help. It has to be asked before
            // the settings change, because the last kind of answer changes with them.
            EXPECT_TRUE(game.ui.WasHelpTopicShown(row.topic));
            if (row.shows)
                PressOk(game);
        }
        engine.SetPlayer(0);
        setup.SetGameMode(GameInstance::modeSinglePlayer);
        setup.SetVariant(GameInstance::variantStandard);
        // Back on a human's turn on one machine, the topics of the two silent rows are unshown
        // again, and 4712 can still come up below.
        EXPECT_FALSE(game.ui.WasHelpTopicShown(4712));
        EXPECT_FALSE(game.ui.WasHelpTopicShown(4719));
        EXPECT_TRUE(game.ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kTurnPagesFirst))
            << "skipped in TimedTurns, gone for the game";
        game.ui.ShowHelpTopic(4712);
        EXPECT_TRUE(game.Shown(DialogIds::kMopsaHelpDlg, 4712));
    });
}

TEST(HelpDialogsTest, NextWalksTheTurnPagesAndHidesItselfOnTheLast)
{
    PlayWithUi([](InGame& game) {
        ReleaseHelp(game);
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kTurnPagesFirst);
        MopsaHelpDlg& help = Help(game);
        for (int32_t page = 4715; page <= 4718; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(help.ShownTopic(), page);
            EXPECT_TRUE(game.Shown(DialogIds::kMopsaHelpDlg, page));
            // The page before 4715 is not one of the turn pages, so there is nothing to look for
            // on the first round.
            if (page > 4715) {
                EXPECT_FALSE(game.Shown(DialogIds::kMopsaHelpDlg, page - 1));
            }
            EXPECT_EQ(game.Shown(DialogIds::kMopsaHelpDlg, MopsaHelpDlg::kNext), page != 4718);
            // The four pages use streams 191 to 194.
            EXPECT_TRUE(Journaled(game, "stream " + std::to_string(179 + page - 4703)));
            // Pressed on 4718 too, where the button is hidden: that stops stream 194 but leaves
            // the page up, as checked after the loop.
            game.Press(&help, MopsaHelpDlg::kNext);
            EXPECT_TRUE(Journaled(game, "stop stream " + std::to_string(179 + page - 4703)));
        }
        // The last page stays.
        EXPECT_EQ(help.ShownTopic(), 4718);
        EXPECT_TRUE(game.Shown(DialogIds::kMopsaHelpDlg, 4718));
    });
}

// The mark of the hints-off switch decides what OK does to the help hints.
TEST(HelpDialogsTest, OkWithTheHintsOffMarkSwitchesTheHelpOff)
{
    PlayWithUi([](InGame& game) {
        ReleaseHelp(game);
        struct Row {
            int32_t topic;
            std::vector<int32_t> presses;
            bool hintsAfter;
        };
        // The box and its text flip the same mark, so pressing both sets it and clears it again,
        // and the hints stay on. Each row has a topic of its own because a topic shows once per
        // game.
        const Row rows[] = {
            {4712, {}, true},
            {4719, {MopsaHelpDlg::kHintsOffBox}, false},
            {4721, {MopsaHelpDlg::kHintsOffText}, false},
            {4722, {MopsaHelpDlg::kHintsOffBox, MopsaHelpDlg::kHintsOffText}, true},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.topic);
            // Set anew for each row, since a marked OK switches it off and the next row must start
            // with the hints on.
            game.shell.helpHints = true;
            game.ui.ShowHelpTopic(row.topic);
            ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kMopsaHelpDlg);
            // The mark starts clear each time the help opens, even after a row that closed it with
            // the mark set.
            EXPECT_FALSE(game.Shown(DialogIds::kMopsaHelpDlg, MopsaHelpDlg::kHintsOffMark));
            for (int32_t id : row.presses)
                game.Press(&Help(game), id);
            PressOk(game);
            EXPECT_EQ(game.shell.helpHints, row.hintsAfter);
            EXPECT_EQ(game.ui.CurrentDialogId(), 0);
            EXPECT_FALSE(game.Shown(DialogIds::kMopsaHelpDlg, row.topic));
        }
    });
}

// The questions close the help and act as the wheel question does; they may
// be asked again.
TEST(HelpDialogsTest, TheQuestionPagesOfferTheirOwnButtons)
{
    PlayWithUi([](InGame& game) {
        ReleaseHelp(game);
        WorldPlayer& player = *game.world.CurrentPlayer();
        // The count runs on through the rows: Yes takes one of the three, and neither No nor Close
        // takes another, so it stays at 2.
        player.SetSnacks(3);
        struct Row {
            int32_t topic;
            std::vector<int32_t> shown;
            int32_t press;
            int32_t snacksAfter;
            int32_t dialogAfter;  // the chaos spin, or none
        };
        const Row rows[] = {
            {4704, {MopsaHelpDlg::kYes, MopsaHelpDlg::kNo, MopsaHelpDlg::kQuestionFrame}, MopsaHelpDlg::kYes, 2, 0},
            {4704, {MopsaHelpDlg::kYes, MopsaHelpDlg::kNo, MopsaHelpDlg::kQuestionFrame}, MopsaHelpDlg::kNo, 2, 4100},
            {4711,
             {MopsaHelpDlg::kClose, MopsaHelpDlg::kAssign, MopsaHelpDlg::kAssignFrame},
             MopsaHelpDlg::kClose,
             2,
             0},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.topic);
            game.ui.ShowHelpTopic(row.topic);
            ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kMopsaHelpDlg);
            for (int32_t id : {MopsaHelpDlg::kYes, MopsaHelpDlg::kNo, MopsaHelpDlg::kClose, MopsaHelpDlg::kAssign,
                               MopsaHelpDlg::kOk, MopsaHelpDlg::kHintsOffBox, MopsaHelpDlg::kInfoFrame,
                               MopsaHelpDlg::kQuestionFrame, MopsaHelpDlg::kAssignFrame}) {
                // All the buttons and frames are looked at, not just the expected ones, so a
                // question page must also hide the ordinary OK, the hints box and the info frame.
                const bool expected = std::find(row.shown.begin(), row.shown.end(), id) != row.shown.end();
                EXPECT_EQ(game.Shown(DialogIds::kMopsaHelpDlg, id), expected) << id;
            }
            game.Press(&Help(game), row.press);
            EXPECT_EQ(game.ui.CurrentDialogId(), row.dialogAfter);
            EXPECT_EQ(player.Snacks(), row.snacksAfter);
            // A question is not marked as shown, which is what lets 4704 come up again in the
            // second row.
            EXPECT_FALSE(game.ui.WasHelpTopicShown(row.topic));
            // Closes the dialog 4100 that No opens; left current, it would keep the next row's
            // topic from showing.
            game.ui.HideCurrent();
        }
    });
}

// A request held back while another dialog is current hides only the help:
// the chase text stays up with its continue button, or the chase would wait
// for a press nobody can make.
TEST(HelpDialogsTest, AHelpRequestHeldBackLeavesTheCurrentDialogAlone)
{
    PlayWithUi([](InGame& game) {
        InfoSettings::Get().SetHelpHints(false);
        // Called after each way a request can end without a page: held back, releasing the hold,
        // topic already shown, and topic skipped in TimedTurns.
        const auto chaseTextStays = [&](const char* road) {
            SCOPED_TRACE(road);
            EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kChaseTextDlg);
            EXPECT_TRUE(game.Shown(DialogIds::kChaseTextDlg, ChaseTextDlg::kContinue));
            EXPECT_FALSE(Help(game).IsVisible());
        };
        // Stage 5 is used because its text has the continue button, which must not be hidden along
        // with the help.
        game.ui.ShowChaseText(5);
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        chaseTextStays("held back");
        game.clock.Advance(MopsaHelpDlg::kHoldMs + 100);
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        chaseTextStays("released");

        // The chase text has to leave first, so that the topic can really be shown and closed.
        // Only then does the later request meet a topic already used.
        game.ui.HideCurrent();
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kMopsaHelpDlg);
        PressOk(game);
        game.ui.ShowChaseText(5);
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectTopic);
        chaseTextStays("shown before");
        // TimedTurns holds for this one request, which makes the turn pages a skipped topic; the
        // variant is put back before the check.
        GameInstance::Get().SetVariant(GameInstance::variantTimedTurns);
        game.ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kTurnPagesFirst);
        GameInstance::Get().SetVariant(GameInstance::variantStandard);
        chaseTextStays("skipped in TimedTurns");
    });
}

TEST(HelpDialogsTest, ChaseTextStagesAndTheirContinue)
{
    PlayWithUi([](InGame& game) {
        // The rows must keep their order, since a stage without its own text shows what the row
        // before left: stage 1 follows stage 3 and keeps 3803, stage 4 follows stage 6 and keeps
        // 3805. The continue button is not kept: stage 4 hides it although stage 6 showed it.
        struct Row {
            int32_t stage;
            int32_t text;
            bool offersContinue;
        };
        // A stage without a text of its own keeps the one before.
        const Row rows[] = {{0, 3801, false}, {2, 3802, false}, {3, 3803, false}, {1, 3803, false},
                            {5, 3804, true},  {6, 3805, true},  {4, 3805, false}};
        // As the chase does: each stage's text closed before the next.
        for (const Row& row : rows) {
            SCOPED_TRACE(row.stage);
            game.ui.ShowChaseText(row.stage);
            EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kChaseTextDlg);
            EXPECT_TRUE(game.ui.IsChaseTextShown());
            // Goes through the whole range of texts, so a new stage must also hide the text it
            // replaces.
            for (int32_t text = ChaseTextDlg::kFirstText; text <= ChaseTextDlg::kLastText; ++text)
                EXPECT_EQ(game.Shown(DialogIds::kChaseTextDlg, text), text == row.text) << text;
            EXPECT_EQ(game.Shown(DialogIds::kChaseTextDlg, ChaseTextDlg::kContinue), row.offersContinue);
            game.ui.CloseChaseTextIfCurrent();
            EXPECT_EQ(game.ui.CurrentDialogId(), 0);
            EXPECT_FALSE(game.ui.IsChaseTextShown());
        }
        game.ui.ShowChaseText(5);
        EXPECT_FALSE(game.ui.IsChaseTextDone());
        // The press marks the stage as done and hides the button; the dialog itself stays until
        // the chase closes it.
        game.Press(&ChaseText(game), ChaseTextDlg::kContinue);
        EXPECT_TRUE(game.ui.IsChaseTextDone());
        EXPECT_FALSE(game.Shown(DialogIds::kChaseTextDlg, ChaseTextDlg::kContinue));
        game.ui.CloseChaseTextIfCurrent();
        game.ui.ShowChaseText(6);
        EXPECT_FALSE(game.ui.IsChaseTextDone()) << "each stage waits for its own press";

        // Hiding the dialog is not the same as closing the text. With 4300 current,
        // CloseChaseTextIfCurrent does nothing, so the chase text still counts as shown at the
        // end.
        game.ui.HideCurrent();
        static_cast<void>(game.ui.ShowDialog(4300));
        game.ui.CloseChaseTextIfCurrent();
        EXPECT_EQ(game.ui.CurrentDialogId(), 4300) << "closes only itself";
        EXPECT_TRUE(game.ui.IsChaseTextShown());
    });
}

TEST(HelpDialogsTest, MopsasChaseButtonStartsTheChase)
{
    PlayWithUi([](InGame& game) {
        NGuiWindow* offer = game.ui.ShowDialog(3700);
        ASSERT_EQ(game.ui.CurrentDialogId(), 3700);
        EXPECT_FALSE(game.world.IsChaseRunning());
        game.Press(offer, 3702);
        // Checks only that the offer has gone; which dialog follows it, if any, is left open.
        EXPECT_NE(game.ui.CurrentDialogId(), 3700);
        EXPECT_TRUE(game.world.IsChaseRunning());
    });
}

TEST(HelpDialogsTest, EveryHelpAndChaseControlIsInThePark)
{
    PlayWithUi([](InGame& game) {
        std::vector<int32_t> help;
        // Collects the help dialog's control ids from 4703 to 4742, without 4729 and 4735: 38 in
        // all.
        for (int32_t id = 4703; id <= 4742; ++id) {
            if (id != 4729 && id != 4735)
                help.push_back(id);
        }
        const std::pair<int32_t, std::vector<int32_t>> dialogs[] = {
            {4700, help},
            {3700, {3702}},
            {3800, {3801, 3802, 3803, 3804, 3805, 3806}},
        };
        for (const auto& [id, controls] : dialogs) {
            // Looked up before any topic or stage is asked for, so each dialog must already exist
            // and still be hidden.
            UIBase* dialog = Dialog(game.ui, id);
            ASSERT_NE(dialog, nullptr) << id;
            EXPECT_FALSE(dialog->IsVisible()) << id;
            for (int32_t control : controls)
                EXPECT_NE(FindControl(dialog, control), nullptr) << id << " " << control;
        }
        // Without this the hold would turn the first requests away, and their pages would never be
        // set up.
        ReleaseHelp(game);
        for (int32_t topic = 4703; topic <= 4728; ++topic) {
            game.ui.ShowHelpTopic(topic);
            // A page left up makes the next topic wait, so each is hidden before the following
            // request.
            game.ui.HideCurrent();
        }
        for (int32_t stage = 0; stage <= 7; ++stage)
            game.ui.ShowChaseText(stage);
        // Read only after every topic and stage has been asked for, because a control that is not
        // found is reported in the log, by its dialog's section, when it is looked up.
        const std::string log = game.harness.log.Text();
        for (const char* section : {"MopsaDlg", "MopsaChaseDlg", "ChaseTextDlg"})
            EXPECT_EQ(log.find(std::string("is missing from ") + section), std::string::npos) << log;
    });
}
