/*
 * Drives the suspect menu, the question dialog and the answer dialog in a running game, and checks
 * which controls show, what is logged and what a question costs. Each test body is a lambda that
 * PlayWithUi hands the game; it takes a dialog from the UI, sets it up for a player or an answer,
 * and presses controls by id. The helpers ahead of the tests turn that state into values that
 * compare directly, such as the list of visible clue pictures. Game mode and session slot are
 * reached through static accessors and shared by everything in the game, so the tests that change
 * them put them back, by the HotSeat guard or by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Net/NetSession.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeClock.h"
#include "Support/FakeUiShell.h"
#include "Support/InGameHarness.h"
#include "Support/ProgramHarness.h"
#include "Sys/NSysStopwatch.h"
#include "UI/AskSuspectDlg.h"
#include "UI/BookButton.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/MopsaHelpDlg.h"
#include "UI/SusResponse.h"
#include "UI/SuspectBio.h"
#include "UI/SuspectMenu.h"
#include "UI/UIManager.h"

namespace {

// Clue 3s + k is slot k of suspect s; the last one given is the newest.
constexpr int32_t kGivenClues[] = {0, 4, 17};

// Takes seat 0, whoever's turn it is. That seat must hold a Player_AI, because the returned
// reference is made from the cast's result.
Player_AI& Human(InGame& game)
{
    auto* player = dynamic_cast<Player_AI*>(game.world.GetPlayer(0));
    EXPECT_NE(player, nullptr);
    return *player;
}

// The clue pictures on show.
std::vector<int32_t> CluesShown(const UIBase& menu)
{
    std::vector<int32_t> shown;
    // The scan goes upwards through the ids, so the result is ascending whatever order the clues
    // were given in and can be compared with a sorted list.
    for (int32_t id = SuspectMenu::kFirstClue; id < SuspectMenu::kFirstBook; ++id) {
        if (menu.ControlShown(id))
            shown.push_back(id);
    }
    return shown;
}

// A suspect of the park, its own area's when the player's area has one.
Suspect_AI* SomeSuspect(World& world)
{
    // Casting a null pointer gives null, so an area without a suspect falls through to the search
    // by id, which returns the lowest id that has one.
    if (auto* here = dynamic_cast<Suspect_AI*>(world.AreaSuspect()))
        return here;
    for (int32_t id = 0; id < kSuspects; ++id) {
        if (auto* suspect = dynamic_cast<Suspect_AI*>(world.Suspect(id)))
            return suspect;
    }
    return nullptr;
}

int32_t Count(const std::string& text, const std::string& part)
{
    int32_t count = 0;
    // Each search restarts one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa". The part searched for should not be empty.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A book held down with the left button, then let go.
void Hold(SuspectMenu& menu, int32_t book, bool down)
{
    auto* button = FindControlAs<BookButton>(&menu, book);
    // A failed assertion leaves this helper alone; the test that called it goes on with its next
    // statement.
    ASSERT_NE(button, nullptr) << book;
    if (down)
        button->OnLButtonDown(0, 1, 1);
    else
        button->OnLButtonUp(0, 1, 1);
}

// Hot seat mode for the life of the object, ended even when an assertion leaves the scope early.
// The destructor sets single player rather than the mode it found, so use it where single player
// is the mode to go back to.
struct HotSeat {
    HotSeat() { GameInstance::Get().SetGameMode(GameInstance::modeHotSeat); }
    ~HotSeat() { GameInstance::Get().SetGameMode(GameInstance::modeSinglePlayer); }
};

}  // namespace

// Reads the build order from the log, then works the dialogs through as many of their controls as
// it can, so that the closing search of the log would find any lookup that failed on the way.
TEST(SuspectDialogsTest, EverySuspectSectionBuildsFromTheParkWithItsPagesInOrder)
{
    PlayWithUi([](InGame& game) {
        auto* menu = dynamic_cast<SuspectMenu*>(game.ui.GetDialog(DialogIds::kSuspectMenu));
        ASSERT_NE(menu, nullptr);
        const std::string log = game.harness.log.Text();
        const char* lines[] = {"Starting Suspect Menu Load\n", "Loading ClownInfo\n",
                               "Loading FarmerInfo\n",         "Loading MagicianInfo\n",
                               "Loading GuardInfo\n",          "Loading BankerInfo\n",
                               "Loading GroundskeeperInfo\n",  "SuspectMenu Creation finished\n"};
        // The position carries over from one line to the next, so the lines must appear in this
        // order, while other log lines may stand between them.
        size_t at = 0;
        for (const char* line : lines) {
            at = log.find(line, at);
            ASSERT_NE(at, std::string::npos) << line;
        }
        for (int32_t suspect = 0; suspect < kSuspects; ++suspect) {
            auto* bio = FindControlAs<SuspectBio>(menu, SuspectMenu::kFirstBio + suspect);
            ASSERT_NE(bio, nullptr) << suspect;
            EXPECT_FALSE(bio->IsVisible());
            EXPECT_NE(FindControl(bio, SuspectBio::kCloseButton), nullptr);
        }
        // Each dialog set up through every control it names.
        Player_AI& player = Human(game);
        // Clues 0 to kNoClue - 1 are given before the setup, so that it has a picture to show for
        // each of them.
        for (int32_t clue = 0; clue < kNoClue; ++clue)
            player.AddClue(clue);
        // Setup runs once in each mode because the modes use different controls: single player
        // shows the clue pictures at once, hot seat shows the books and keeps the clues back until
        // one is held.
        menu->Setup(&player);
        {
            HotSeat hotSeat;
            menu->Setup(&player);
            Hold(*menu, SuspectMenu::kAllBooks, true);
            Hold(*menu, SuspectMenu::kAllBooks, false);
        }
        for (int32_t button = SuspectMenu::kFirstSuspectButton; button < SuspectMenu::kFirstBio; ++button)
            game.Press(menu, button);
        auto* ask = dynamic_cast<AskSuspectDlg*>(game.ui.GetDialog(DialogIds::kAskSuspectDlg));
        auto* answer = dynamic_cast<SusResponse*>(game.ui.GetDialog(DialogIds::kSusResponse));
        ASSERT_NE(ask, nullptr);
        ASSERT_NE(answer, nullptr);
        ASSERT_NE(game.ui.GetDialog(3300), nullptr);
        // The answer's setup takes the area first and the suspect second. One number serves for
        // both here, which reaches every suspect and as many areas as there are suspects.
        for (int32_t suspect = 0; suspect < kSuspects; ++suspect) {
            ask->Setup(&player, dynamic_cast<Suspect_AI*>(game.world.Suspect(suspect)));
            answer->Setup(suspect, suspect);
        }
        // An answer without an area uses a control of its own in place of the caption and the area
        // pictures, so it needs a setup of its own.
        answer->Setup(kNoArea, 0);
        {
            // The cover and its reveal button belong to hot seat, so the mode has to change before
            // the setup.
            HotSeat hotSeat;
            answer->Setup(0, 0);
            game.Press(answer, SusResponse::kReveal);
        }
        // The text is read afresh, not taken from the copy made above, so it covers the build as
        // well as all the setups and presses since.
        EXPECT_EQ(Count(game.harness.log.Text(), "is missing from"), 0) << game.harness.log.Text();
    });
}

// Follows the menu in single player: opened from the bottom bar, one suspect's page opened and
// closed, then set up again without a player.
TEST(SuspectDialogsTest, TheClueBookShowsTheFoundCluesAndNoneWithoutAPlayer)
{
    PlayWithUi([](InGame& game) {
        Player_AI& player = Human(game);
        for (int32_t clue : kGivenClues)
            player.AddClue(clue);
        BottomBar& bar = *game.ui.GetBar();
        // The menu is not set up by hand here, so the bar's button itself has to bring it up
        // filled with the player's clues.
        game.Press(&bar, BottomBar::kSuspectsButton);
        ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kSuspectMenu);
        auto* menu = dynamic_cast<SuspectMenu*>(game.ui.GetDialog(DialogIds::kSuspectMenu));
        // A picture's id is 3101 plus the clue number, so clues 0, 4 and 17 give 3101, 3105 and
        // 3118.
        EXPECT_EQ(CluesShown(*menu), (std::vector<int32_t>{3101, 3105, 3118}));
        for (int32_t id = SuspectMenu::kFirstBook; id < SuspectMenu::kFirstSuspectButton; ++id)
            EXPECT_FALSE(menu->ControlShown(id)) << id;
        EXPECT_EQ(menu->BlinkingClue(), 3118);
        // A suspect's button reads its clues aloud and opens only its page;
        // the page's own close button shuts it.
        game.Press(menu, SuspectMenu::kFirstSuspectButton + 2);
        // Just the newest journal entry is read, so this check has to follow the press directly,
        // before anything else can add an entry.
        EXPECT_EQ(game.shell.journal.back(), "stream " + std::to_string(UIBase::kFirstCluesVoiceWave + 2));
        for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
            EXPECT_EQ(menu->ControlShown(SuspectMenu::kFirstBio + suspect), suspect == 2) << suspect;
        auto* bio = FindControl(menu, SuspectMenu::kFirstBio + 2);
        game.Press(bio, SuspectBio::kCloseButton);
        EXPECT_FALSE(bio->IsVisible());
        // Opened with no player current, the book shows no clue at all.
        menu->Setup(nullptr);
        EXPECT_TRUE(CluesShown(*menu).empty());
        // BlinkingClue answers with a picture id, so 0 can mean "none" without clashing with clue
        // 0, whose picture is 3101.
        EXPECT_EQ(menu->BlinkingClue(), 0);
    });
}

TEST(SuspectDialogsTest, InHotSeatTheCluesShowOnlyWhileABookIsHeldAndTheNewestBlinks)
{
    PlayWithUi([](InGame& game) {
        // Declared first so that the mode is already hot seat when the menu is set up, and stays
        // so until the lambda ends.
        HotSeat hotSeat;
        Player_AI& player = Human(game);
        for (int32_t clue : kGivenClues)
            player.AddClue(clue);
        auto* menu = dynamic_cast<SuspectMenu*>(game.ui.ShowDialog(DialogIds::kSuspectMenu));
        ASSERT_NE(menu, nullptr);
        menu->Setup(&player);
        EXPECT_TRUE(CluesShown(*menu).empty());
        for (int32_t id = SuspectMenu::kFirstBook; id <= SuspectMenu::kAllBooks; ++id)
            EXPECT_TRUE(menu->ControlShown(id)) << id;

        struct Case {
            int32_t book;
            std::vector<int32_t> shown;
        };
        // Book s opens clues 3s to 3s + 2. Book 1 covers clues 3 to 5, of which 4 was given, so
        // 3105 shows. Book 3 covers 9 to 11, none of them given, so it opens on nothing. The last
        // book shows all three found clues.
        const Case cases[] = {
            {SuspectMenu::kFirstBook + 1, {3105}},
            {SuspectMenu::kFirstBook + 3, {}},
            {SuspectMenu::kAllBooks, {3101, 3105, 3118}},
        };
        for (const Case& held : cases) {
            SCOPED_TRACE(held.book);
            Hold(*menu, held.book, true);
            EXPECT_EQ(CluesShown(*menu), held.shown);
            // Letting go must hide everything again, which also gives the next case an empty menu
            // to start from.
            Hold(*menu, held.book, false);
            EXPECT_TRUE(CluesShown(*menu).empty());
        }

        // The newest clue blinks every 400 ms of the application stopwatch.
        NSysStopwatch& stopwatch = game.world.Services().stopwatch;
        // The times below are added to this reading, so they do not depend on how long the game
        // has been running already.
        const uint32_t start = stopwatch.Elapsed();
        // Book 5 covers clues 15 to 17, and so holds the newest clue, 17, with picture 3118.
        Hold(*menu, SuspectMenu::kFirstBook + 5, true);
        ASSERT_EQ(menu->BlinkingClue(), 3118);
        // The picture changes once more than 400 ms have gone by, not at 400 exactly. It is still
        // on at 400, off at 401 and at 700, on again at 802, which is 401 after the first change,
        // and off at 1203, another 401 later. The rows must stay in rising order, because each
        // builds on the state the one before left.
        const struct {
            uint32_t at;
            bool shown;
        } blinks[] = {{400, true}, {401, false}, {700, false}, {802, true}, {1203, false}};
        for (const auto& blink : blinks) {
            stopwatch.SetElapsed(start + blink.at);
            // PreDraw is what brings the blink up to date, so the stopwatch is set first and the
            // picture read afterwards.
            menu->PreDraw(nullptr);
            EXPECT_EQ(menu->ControlShown(3118), blink.shown) << blink.at;
        }
        Hold(*menu, SuspectMenu::kFirstBook + 5, false);
        EXPECT_EQ(menu->BlinkingClue(), 0);
        EXPECT_FALSE(menu->ControlShown(3118));
    });
}

// Each case opens the question dialog with 5 move points, presses one button under the given mode
// and seat, and then compares the points, the new log lines, the remembered question and the
// dialog left on show.
TEST(SuspectDialogsTest, AQuestionIsPaidOnceAndOnlyTheTurnOwnerTellsTheOthers)
{
    PlayWithUi([](InGame& game) {
        Suspect_AI* suspect = SomeSuspect(game.world);
        ASSERT_NE(suspect, nullptr);
        Player_AI& player = Human(game);
        TurnEngine& engine = *game.world.Engine();
        NetSession& session = *NetSession::Get();
        struct Case {
            int32_t button;
            bool network;
            int32_t ownSeat;
            bool paid;
            const char* broadcast;  // null: nothing sent
            int32_t question;
        };
        // The player who is charged sits in seat 0. With own seat 0 on the network the pick is
        // paid and broadcast; with own seat 1 it is still paid but not sent. Asking for a trap
        // part costs nothing at this button, since it leads on to a dialog where the part is
        // chosen.
        const Case cases[] = {
            {AskSuspectDlg::kAskClue, false, 4, true, nullptr, AskSuspectDlg::questionClue},
            {AskSuspectDlg::kAskSnack, false, 4, true, nullptr, AskSuspectDlg::questionSnack},
            {AskSuspectDlg::kAskClue, true, 0, true, "Broadcasting suspect pick for clue at position ",
             AskSuspectDlg::questionClue},
            {AskSuspectDlg::kAskSnack, true, 0, true, "Broadcasting suspect pick for snack at position ",
             AskSuspectDlg::questionSnack},
            {AskSuspectDlg::kAskClue, true, 1, true, nullptr, AskSuspectDlg::questionClue},
            {AskSuspectDlg::kAskTrapPart, false, 4, false, nullptr, AskSuspectDlg::questionTrapPart},
            {AskSuspectDlg::kLeave, false, 4, false, nullptr, AskSuspectDlg::questionNone},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.button) + (c.network ? " network, own seat " : " ") +
                         std::to_string(c.ownSeat));
            // Clears away what the case before left on show, so the dialog found at the end is the
            // result of this press.
            game.ui.HideCurrent();
            player.SetMovePoints(5, false);
            game.ui.ShowAskSuspect(0, suspect->GetSuspectId());
            ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kAskSuspectDlg);
            EXPECT_TRUE(game.Shown(DialogIds::kAskSuspectDlg, AskSuspectDlg::kFirstPortrait + suspect->GetSuspectId()));
            // Changed after the dialog is up and put back straight after the press, so the press
            // alone runs under the case's mode and seat.
            GameInstance::Get().SetGameMode(c.network ? GameInstance::modeNetwork : GameInstance::modeSinglePlayer);
            session.SetOwnSlot(c.ownSeat);
            const std::string before = game.harness.log.Text();
            game.Press(game.ui.GetDialog(DialogIds::kAskSuspectDlg), c.button);
            // The log grows at its end, so cutting off the earlier length leaves what this press
            // wrote.
            const std::string after = game.harness.log.Text().substr(before.size());
            GameInstance::Get().SetGameMode(GameInstance::modeSinglePlayer);
            session.SetOwnSlot(kNoPlayer);

            EXPECT_EQ(player.MovePoints(), c.paid ? 5 - engine.SuspectCost() : 5);
            // The line break is part of the match: without it a position ending in 1 would also
            // match one ending in 12.
            const std::string position = std::to_string(suspect->GetX()) + "," + std::to_string(suspect->GetY()) + "\n";
            // The shorter text common to both kinds of pick is counted, so a second broadcast of
            // the other kind would be noticed too.
            EXPECT_EQ(Count(after, "Broadcasting suspect pick"), c.broadcast ? 1 : 0) << after;
            if (c.broadcast) {
                EXPECT_NE(after.find(c.broadcast + position), std::string::npos) << after;
            }
            // The pick is sent, never run here.
            EXPECT_EQ(Count(after, "Got suspect pick packet"), 0);
            EXPECT_EQ(AskSuspectDlg::LastQuestion(), c.question);
            // Another machine's turn shows no answer here.
            const bool ownTurn = !c.network || c.ownSeat == game.world.CurrentPlayerIndex();
            // 0 means that no dialog is up, which is what leaving, or asking in another machine's
            // turn, should end in.
            int32_t expected = 0;
            if (ownTurn && (c.button == AskSuspectDlg::kAskClue || c.button == AskSuspectDlg::kAskSnack))
                expected = DialogIds::kSusResponse;
            else if (c.button == AskSuspectDlg::kAskTrapPart && game.ui.GetDialog(DialogIds::kAskTrapDlg))
                expected = DialogIds::kAskTrapDlg;
            EXPECT_EQ(game.ui.CurrentDialogId(), expected);
        }
    });
}

// The button that leads to the named area depends on two things, the question asked and the area
// answered, so the cases vary both.
TEST(SuspectDialogsTest, TheAnswerOffersTheWayThereOnlyHereAndIsCoveredInHotSeat)
{
    PlayWithUi([](InGame& game) {
        Suspect_AI* suspect = SomeSuspect(game.world);
        ASSERT_NE(suspect, nullptr);
        const int32_t here = game.world.CurrentArea();
        const int32_t elsewhere = (here + 1) % kAreas;
        // Asks with the button, then shows the answer area chosen.
        auto answerAfter = [&](int32_t button, int32_t area) {
            game.ui.HideCurrent();
            game.ui.ShowAskSuspect(0, suspect->GetSuspectId());
            game.Press(game.ui.GetDialog(DialogIds::kAskSuspectDlg), button);
            game.ui.HideCurrent();
            auto* answer = dynamic_cast<SusResponse*>(game.ui.ShowDialog(DialogIds::kSusResponse));
            answer->Setup(area, suspect->GetSuspectId());
            return answer;
        };
        struct Case {
            int32_t button;
            int32_t area;
            bool goThere;
        };
        // The second and fourth rows differ just in the question: with the same area, a snack
        // offers the way there and a trap part does not. The last row is an answer that names no
        // area.
        const Case cases[] = {
            {AskSuspectDlg::kAskClue, here, true},       {AskSuspectDlg::kAskSnack, here, true},
            {AskSuspectDlg::kAskClue, elsewhere, false}, {AskSuspectDlg::kAskTrapPart, here, false},
            {AskSuspectDlg::kAskClue, kNoArea, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.button) + " answered with area " + std::to_string(c.area));
            // Refilled for each case because a question for a clue or a snack is charged.
            game.world.CurrentPlayer()->SetMovePoints(5, false);
            SusResponse* answer = answerAfter(c.button, c.area);
            ASSERT_NE(answer, nullptr);
            const bool named = c.area != kNoArea;
            EXPECT_EQ(answer->ControlShown(SusResponse::kGoThere), c.goThere);
            EXPECT_TRUE(answer->ControlShown(SusResponse::kDone));
            EXPECT_EQ(answer->ControlShown(SusResponse::kCaption), named);
            EXPECT_EQ(answer->ControlShown(SusResponse::kNowhere), !named);
            // All the area pictures are checked, so a second picture beside the right one fails,
            // and with kNoArea none may show.
            for (int32_t area = 0; area < kAreas; ++area)
                EXPECT_EQ(answer->ControlShown(SusResponse::kFirstAnswer + area), area == c.area) << area;
            EXPECT_TRUE(answer->ControlShown(SusResponse::kFirstPortrait + suspect->GetSuspectId()));
        }

        // Hot seat: covered until the asker reveals it.
        HotSeat hotSeat;
        game.world.CurrentPlayer()->SetMovePoints(5, false);
        SusResponse* answer = answerAfter(AskSuspectDlg::kAskClue, here);
        const int32_t picture = SusResponse::kFirstAnswer + here;
        EXPECT_FALSE(answer->ControlShown(picture));
        EXPECT_TRUE(answer->ControlShown(SusResponse::kCover));
        EXPECT_FALSE(answer->ControlShown(SusResponse::kDone));
        EXPECT_FALSE(answer->ControlShown(SusResponse::kGoThere));
        // Revealing swaps the two sets of controls: what was hidden above now shows, and the cover
        // goes together with its own button.
        game.Press(answer, SusResponse::kReveal);
        EXPECT_TRUE(answer->ControlShown(picture));
        EXPECT_TRUE(answer->ControlShown(SusResponse::kCaption));
        EXPECT_TRUE(answer->ControlShown(SusResponse::kGoThere));
        EXPECT_TRUE(answer->ControlShown(SusResponse::kDone));
        EXPECT_FALSE(answer->ControlShown(SusResponse::kCover));
        EXPECT_FALSE(answer->ControlShown(SusResponse::kReveal));
        // Done closes it and, with help hints on, asks for its help topic,
        // which shows once the help's hold since its build has passed (the
        // request that ends the hold is dropped too).
        const int32_t spareTopic = 4714;
        game.ui.ShowHelpTopic(spareTopic);
        game.clock.Advance(MopsaHelpDlg::kHoldMs + 100);
        game.ui.ShowHelpTopic(spareTopic);
        // Neither spare request may have replaced the answer, or the help dialog seen after Done
        // would prove nothing about Done.
        ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kSusResponse);
        game.Press(answer, SusResponse::kDone);
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kMopsaHelpDlg);
        EXPECT_TRUE(game.ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kSuspectDoneTopic));
    });
}
