#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI/Player_AI.h"
#include "AI/QueuedAction.h"
#include "AI/SeededSpot.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiStaticText.h"
#include "Gui/NGuiTextButton.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Shell/MoviePlayer.h"
#include "Shell/RufkinApp.h"
#include "Support/EscapeMenu.h"
#include "Support/HumanTurn.h"
#include "Support/ProgramDriver.h"
#include "Support/QuickGame.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/IsoViewWindow.h"
#include "UI/RufkinMenu.h"
#include "UI/SuspectMenu.h"
#include "UI/TrapDlg.h"
#include "UI/TrapSusDlg.h"
#include "UI/UIManager.h"
#include "UI/WhoWonDlg.h"
#include "World/IsoFrames.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kWaitingState = 2;
// Passes of 16 ms: a human's turn, and the computers' turns between two of
// the human's. A turn's click can start the villain's chase, which the
// turn's clicks leave to run out until the person is caught (some 2400
// passes on top of the turn's own).
constexpr int32_t kTurnPasses = 8000;
constexpr int32_t kOthersPasses = 20000;

void Go(ProgramDriver& program, int32_t control, int32_t menu)
{
    SCOPED_TRACE("control " + std::to_string(control) + " to menu " + std::to_string(menu));
    ASSERT_TRUE(program.ClickMenu(control)) << "in menu " << program.CurrentMenuId();
    ASSERT_TRUE(program.WaitForMenu(menu));
}

void Press(ProgramDriver& program, int32_t control)
{
    ASSERT_TRUE(program.ClickMenu(control)) << control << " in menu " << program.CurrentMenuId();
    program.Pass(1);
}

// What a game that does not come to a turn waits on: the turn's state,
// the action queue (a step's object with its animation and frame) and the
// current player's goal and points.
std::string WaitingOn(ProgramDriver& program)
{
    World* world = program.GetWorld();
    if (!world)
        return "no game";
    std::string text = "seat " + std::to_string(world->CurrentPlayerIndex()) + ", state " +
                       std::to_string(world->Engine()->State()) + ", sound " + std::to_string(world->PlayingSound()) +
                       ", pick " + std::to_string(world->GetPickKind()) + ", queue";
    for (const QueuedAction& step : world->ActionQueue()) {
        text += " [type " + std::to_string(step.type) + " animation " + std::to_string(step.animation) + " sound " +
                std::to_string(step.sound);
        if (const RufkinObject* object = step.object) {
            text += ", shows " + std::to_string(object->GetCurrentAnimationId()) + " frame " +
                    std::to_string(object->GetFrame());
            if (const IsoFrames* frames = object->GetAnimation())
                text += " of " + std::to_string(frames->GetFrameCount()) + " at " +
                        std::to_string(frames->GetFramesPerSecond()) + " fps";
        }
        text += "]";
    }
    if (const auto* player = dynamic_cast<const Player_AI*>(world->CurrentPlayer()->Object()))
        text += ", goal " + std::to_string(player->GoalState()) + ", motion " +
                std::to_string(player->GetMotionState()) + ", points " + std::to_string(player->MovePoints());
    return text;
}

// The game runs and waits for an action of the seat's player. A dialog
// that asks the seat's person something on the way (a computer's wheel of
// chaos to assign, say) is answered as a person would.
::testing::AssertionResult WaitForTurn(ProgramDriver& program, int32_t seat, int32_t passes)
{
    ::testing::AssertionResult reached = program.WaitUntil(
        [&] {
            World* world = program.GetWorld();
            if (!world || world->CurrentPlayerIndex() != seat)
                return false;
            if (program.CurrentDialogId() != 0) {
                static_cast<void>(HumanTurn::Answer(program));
                return false;
            }
            return world->Engine()->State() == kWaitingState;
        },
        passes, "the turn of seat " + std::to_string(seat));
    if (!reached)
        reached << "\nthe game waits on: " << WaitingOn(program);
    return reached;
}

// Back to play once the dialog in front has gone. As play resumes the game
// may bring up a hint for what the person stands near (where depends on how
// far everyone walked): it is answered as a person would, and play counts as
// back only after a few passes without a dialog.
::testing::AssertionResult WaitForPlay(ProgramDriver& program)
{
    constexpr int32_t kQuietPasses = 3;
    int32_t quiet = 0;
    return program.WaitUntil(
        [&] {
            if (program.CurrentDialogId() == 0)
                return ++quiet > kQuietPasses;
            quiet = 0;
            static_cast<void>(HumanTurn::Answer(program));
            return false;
        },
        120, "play without a dialog");
}

// A bar button and the dialog it opens. The button stays held down while its
// dialog shows and a second press would close it; here a person leaves the
// dialog the other way, through the menu button's escape menu and its resume.
struct BarRow {
    int32_t button;
    int32_t dialog;
};

const BarRow kBarRows[] = {
    {BottomBar::kMapButton, 4200},
    {BottomBar::kSuspectsButton, 3100},
    {BottomBar::kTrapButton, 3500},
    {BottomBar::kWheelButton, 3400},
};

void OpenAndCloseEveryBarButton(ProgramDriver& p)
{
    // The wheel's button shows only to a player with a snack to spend.
    auto* player = dynamic_cast<Player_AI*>(p.GetWorld()->CurrentPlayer()->Object());
    ASSERT_NE(player, nullptr);
    const int32_t snacks = player->Snacks();
    player->SetSnacks(std::max(snacks, 1));
    p.Pass(1);
    for (const BarRow& row : kBarRows) {
        SCOPED_TRACE("bar button " + std::to_string(row.button));
        ASSERT_TRUE(p.ClickBar(row.button));
        ASSERT_TRUE(p.WaitForDialog(row.dialog));
        p.Pass(1);
        EXPECT_TRUE(p.Presented(*p.CurrentDialog()));
        ASSERT_TRUE(p.ClickBar(BottomBar::kMenuButton));
        ASSERT_TRUE(p.WaitForDialog(4300));
        ASSERT_TRUE(p.ClickDialog(4303));
        ASSERT_TRUE(WaitForPlay(p));
    }
    player->SetSnacks(snacks);
}

void OpenEscapeMenu(ProgramDriver& p)
{
    ASSERT_TRUE(p.ClickBar(BottomBar::kMenuButton));
    ASSERT_TRUE(p.WaitForDialog(4300));
    p.Pass(1);
    EXPECT_TRUE(p.Presented(*p.CurrentDialog()));
}

// The escape menu's rules (a page and back), options and save dialogs, each
// opened and left by its back button, then resume.
void VisitTheEscapeMenu(ProgramDriver& p)
{
    OpenEscapeMenu(p);
    const std::pair<int32_t, int32_t> visits[] = {{4304, 4800}, {4305, 4650}, {4306, 4750}};
    const std::pair<int32_t, int32_t> backs[] = {{4800, 4801}, {4650, 4652}, {4750, 4767}};
    for (size_t i = 0; i < std::size(visits); ++i) {
        SCOPED_TRACE("escape menu button " + std::to_string(visits[i].first));
        ASSERT_TRUE(p.ClickDialog(visits[i].first));
        ASSERT_TRUE(p.WaitForDialog(visits[i].second));
        p.Pass(1);
        EXPECT_TRUE(p.Presented(*p.CurrentDialog()));
        if (visits[i].second == 4800) {
            ASSERT_TRUE(p.ClickDialog(4802));
            ASSERT_TRUE(p.WaitForDialog(4850));
            ASSERT_TRUE(p.ClickDialog(4853));
            ASSERT_TRUE(p.WaitForDialog(4800));
        }
        ASSERT_TRUE(p.ClickDialog(backs[i].second));
        ASSERT_TRUE(p.WaitForDialog(4300));
    }
    ASSERT_TRUE(p.ClickDialog(4303));
    ASSERT_TRUE(WaitForPlay(p));
}

// Keys typed while the bar holds the keyboard are no command to it; the
// escape key opens the game menu.
void TypeOnTheBar(ProgramDriver& p)
{
    // An empty part of the bar takes the keyboard.
    p.ClickAt(400, 470);
    ASSERT_EQ(NGuiManager::Get()->GetFocus(), UIManager::GetInstance().GetBar());
    for (const SDL_Scancode key : {SDL_SCANCODE_T, SDL_SCANCODE_SPACE, SDL_SCANCODE_LEFTBRACKET}) {
        p.PressKey(key);
        p.Pass(1);
        EXPECT_EQ(p.CurrentDialogId(), 0) << SDL_GetScancodeName(key);
    }
    p.PressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(p.WaitForDialog(4300));
    ASSERT_TRUE(p.ClickDialog(4303));
    ASSERT_TRUE(WaitForPlay(p));
}

void SaveInSlotZero(ProgramDriver& p, const char* description)
{
    OpenEscapeMenu(p);
    ASSERT_TRUE(p.ClickDialog(4306));
    ASSERT_TRUE(p.WaitForDialog(4750));
    ASSERT_TRUE(p.ClickDialog(4751));
    p.Type(description);
    p.PressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(WaitForPlay(p));
}

TEST(GameEndToEndTest, ASinglePlayerGameIsSetUpPlayedSavedLoadedAndQuit)
{
    constexpr int32_t kHuman = 0;
    constexpr const char* kDescription = "Ann at the fair";
    ProgramDriver program;
    int32_t savedArea = -1;
    program.Run([&](ProgramDriver& p) {
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
        // Tavo, named by key presses, against three computers of each level.
        Go(p, 7007, 7200);
        Press(p, 7210 + kHuman);
        p.Type("Ann");
        Go(p, 7201, 7300);
        const std::pair<int32_t, int32_t> computers[] = {{1, 0}, {2, 1}, {3, 2}};
        for (const auto& [character, level] : computers) {
            Press(p, 7304 + character);
            Press(p, 7328 + 4 * character + 1 + level);
        }
        Go(p, 7303, 7400);
        // Untimed and average are chosen already; Start shows once a person
        // chooses, so hard first, then average.
        Press(p, 7423);
        Press(p, 7424);
        p.MarkLog();
        Press(p, 7403);
        GameInstance& setup = GameInstance::Get();
        EXPECT_STREQ(setup.GetPlayerName(kHuman), "Ann");
        EXPECT_EQ(setup.GetVariant(), GameInstance::variantStandard);
        EXPECT_EQ(setup.GetDifficulty(), GameInstance::difficultyAverage);
        const int32_t kinds[] = {GameInstance::kindHuman, GameInstance::kindEasyComputer,
                                 GameInstance::kindMediumComputer, GameInstance::kindSmartComputer};
        for (int32_t seat = 0; seat < 4; ++seat)
            EXPECT_EQ(setup.GetPlayerKind(seat), kinds[seat]) << seat;
        EXPECT_TRUE(p.LoggedSinceMark("Game Type = SinglePlayer.\nGame Variant = Standard.\n"));

        // The opening film plays until a key.
        ASSERT_TRUE(p.WaitUntil([] { return MoviePlayer::GetShared() && MoviePlayer::GetShared()->IsPlaying(); }, 60,
                                "the opening film"));
        p.Pass(10);
        ASSERT_EQ(p.GetWorld(), nullptr);
        p.PressKey(SDL_SCANCODE_SPACE);
        ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, 120, "the game"));

        ASSERT_TRUE(WaitForTurn(p, kHuman, kOthersPasses));
        UIManager& ui = UIManager::GetInstance();
        ASSERT_NE(ui.GetBar(), nullptr);
        EXPECT_TRUE(ui.GetBar()->IsVisible());
        EXPECT_TRUE(ui.GetPlayfield()->IsVisible());
        // The area fades in over its first frames.
        p.Pass(10);
        EXPECT_TRUE(p.Presented(*ui.GetBar()));
        EXPECT_TRUE(p.Presented(*ui.GetPlayfield()));

        OpenAndCloseEveryBarButton(p);
        VisitTheEscapeMenu(p);
        TypeOnTheBar(p);
        ASSERT_TRUE(HumanTurn::Play(p, kTurnPasses));
        ASSERT_TRUE(WaitForTurn(p, kHuman, kOthersPasses));
        ASSERT_TRUE(HumanTurn::Play(p, kTurnPasses));
        ASSERT_TRUE(WaitForTurn(p, kHuman, kOthersPasses));

        savedArea = p.GetWorld()->CurrentArea();
        SaveInSlotZero(p, kDescription);
        EXPECT_EQ(p.harness.park.Folder().ReadFile("SaveGames/Game0.ssg").substr(0, 15), kDescription);

        ASSERT_TRUE(EscapeMenu::Leave(p, 4302, kOthersPasses));
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu, 120));
        EXPECT_EQ(p.GetWorld(), nullptr);

        Go(p, 7008, 8900);
        ASSERT_TRUE(ProgramDriver::Visible(p.CurrentMenu(), 8901));
        auto* slot = FindControlAs<NGuiTextButton>(p.CurrentMenu(), 8901);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetText(), kDescription);
        Press(p, 8901);
        Press(p, 8910);
        ASSERT_TRUE(WaitForTurn(p, kHuman, kOthersPasses));
        EXPECT_EQ(p.GetWorld()->CurrentArea(), savedArea);
        ASSERT_TRUE(HumanTurn::Play(p, kTurnPasses));
        ASSERT_TRUE(WaitForTurn(p, kHuman, kOthersPasses));

        ASSERT_TRUE(EscapeMenu::Leave(p, 4301, kOthersPasses));
        ASSERT_TRUE(p.WaitUntil([&] { return p.App().QuitRequested(); }, 60, "the program's end"));
        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
    EXPECT_EQ(program.harness.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

}  // namespace

namespace {

// In a hot-seat game the clue book keeps a found clue under its cover, for
// the other people at the screen, until the person holds its suspect's book
// down; let go, it hides again.
void HoldABookOfTheClueBook(ProgramDriver& p)
{
    constexpr int32_t kSuspect = 2;
    auto* player = dynamic_cast<Player_AI*>(p.GetWorld()->CurrentPlayer()->Object());
    ASSERT_NE(player, nullptr);
    player->AddClue(3 * kSuspect);
    const int32_t clue = SuspectMenu::kFirstClue + 3 * kSuspect;
    ASSERT_TRUE(p.ClickBar(BottomBar::kSuspectsButton));
    ASSERT_TRUE(p.WaitForDialog(DialogIds::kSuspectMenu));
    p.Pass(1);
    NGuiWindow* book = p.CurrentDialog();
    EXPECT_TRUE(ProgramDriver::Visible(book, SuspectMenu::kFirstCover + kSuspect));
    EXPECT_FALSE(ProgramDriver::Visible(book, clue));
    ASSERT_TRUE(p.Hold(book, SuspectMenu::kFirstBook + kSuspect));
    EXPECT_TRUE(ProgramDriver::Visible(book, clue));
    p.Release();
    EXPECT_FALSE(ProgramDriver::Visible(book, clue));
    ASSERT_TRUE(p.ClickBar(BottomBar::kMenuButton));
    ASSERT_TRUE(p.WaitForDialog(4300));
    ASSERT_TRUE(p.ClickDialog(4303));
    ASSERT_TRUE(WaitForPlay(p));
}

// From the main menu to the hot seat's computers: two people, Ann as Tavo
// and Bo as Lirrel.
void EnterAnnAndBo(ProgramDriver& p)
{
    ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
    Go(p, 7006, 8200);
    Go(p, 8204, 8650);
    Go(p, 8654, 7700);
    const std::pair<int32_t, const char*> people[] = {{0, "Ann"}, {1, "Bo"}};
    for (const auto& [character, name] : people) {
        Press(p, 7711 + character);
        p.Type(name);
        Press(p, 7701);
    }
    ASSERT_TRUE(p.WaitForMenu(7800));
}

TEST(GameEndToEndTest, TwoPeopleAndAComputerPlayHotSeatEachPersonInTurn)
{
    ProgramDriver program("-windowed -skipintro -skipleadin");
    program.Run([&](ProgramDriver& p) {
        EnterAnnAndBo(p);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Press(p, 7801 + 2);
        Press(p, 7824 + 4 * 2 + 1);
        Go(p, 7842, 8100);
        // Easy, untimed.
        Press(p, 8123);
        Press(p, 8103);
        ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, 120, "the game"));
        GameInstance& setup = GameInstance::Get();
        EXPECT_EQ(setup.GetGameMode(), GameInstance::modeHotSeat);
        EXPECT_EQ(setup.CountHumanPlayers(), 2);
        EXPECT_EQ(setup.CountPlayers(), 3);
        // Each person plays a turn, whoever begins.
        std::vector<int32_t> played;
        for (int32_t turn = 0; turn < 2; ++turn) {
            ASSERT_TRUE(p.WaitUntil(
                [&] {
                    World* world = p.GetWorld();
                    if (!world)
                        return false;
                    const int32_t seat = world->CurrentPlayerIndex();
                    const bool person =
                        (seat == 0 || seat == 1) && std::find(played.begin(), played.end(), seat) == played.end();
                    // A person's turn may open on a dialog (the help, the wheel question): answer it.
                    if (person && p.CurrentDialogId() != 0) {
                        static_cast<void>(HumanTurn::Answer(p));
                        return false;
                    }
                    return person && p.CurrentDialogId() == 0 && world->Engine()->State() == kWaitingState;
                },
                kOthersPasses, "a person's turn"));
            played.push_back(p.GetWorld()->CurrentPlayerIndex());
            if (turn == 0) {
                HoldABookOfTheClueBook(p);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
            }
            ASSERT_TRUE(HumanTurn::Play(p, kTurnPasses));
        }
        ASSERT_TRUE(EscapeMenu::Leave(p, 4301, kOthersPasses));
        ASSERT_TRUE(p.WaitUntil([&] { return p.App().QuitRequested(); }, 60, "the program's end"));
        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
    EXPECT_EQ(program.harness.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

// A saved game that ends after its description: the load menu lists it, and
// choosing it leaves the person on the main menu with no game behind it.
TEST(GameEndToEndTest, ASavedGameCutShortFailsToLoadAndTheMainMenuComesBack)
{
    ProgramDriver program;
    program.harness.park.Folder().WriteFile("SaveGames/Game0.ssg", std::string("Cut short\0\0\0\0\0\0\0", 16) + "xy");
    program.Run([](ProgramDriver& p) {
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
        Go(p, 7008, 8900);
        auto* slot = FindControlAs<NGuiTextButton>(p.CurrentMenu(), 8901);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(ProgramDriver::Visible(p.CurrentMenu(), 8901));
        EXPECT_EQ(slot->GetText(), "Cut short");
        Press(p, 8901);
        p.MarkLog();
        Press(p, 8910);
        ASSERT_TRUE(p.WaitForLog("The saved game 0 could not be loaded.\n"));
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
        p.Pass(2);
        EXPECT_EQ(p.GetWorld(), nullptr);
        EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateMenus);
        EXPECT_FALSE(UIManager::GetInstance().GetBar() && UIManager::GetInstance().GetBar()->IsVisible());
        EXPECT_TRUE(p.Presented(*p.CurrentMenu()));
        // The menus still lead on.
        Go(p, 7002, 8800);
    });
}

}  // namespace

namespace {

// Passes of 16 ms for the success, unveiling and closing films, and for the
// winner dialog's five seconds.
constexpr int32_t kFilmPasses = 6000;
constexpr int32_t kWinnerPasses = 600;

// The human seat holds the suspect's three clues and the three parts of the
// trap of the area it stands in, with snacks and points to pay for it.
void ArrangeTheEnd(World& world, Player_AI& player, int32_t suspect)
{
    for (int32_t clue = 0; clue < 3; ++clue)
        player.AddClue(3 * suspect + clue);
    const int32_t area = world.CurrentArea();
    for (int32_t part = 0; part < 3; ++part)
        ASSERT_TRUE(player.AddTrapComponent(3 * area + part, part)) << part;
    player.SetSnacks(Player_AI::kMaxSnacks);
    player.SetMovePoints(int8_t(world.Engine()->TrapCost() + 1), false);
    ASSERT_TRUE(player.HasCompleteTrap());
}

// The set trap and the suspect accused, from the bottom bar's trap button.
void Accuse(ProgramDriver& p, int32_t suspect)
{
    ASSERT_TRUE(p.ClickBar(BottomBar::kTrapButton));
    ASSERT_TRUE(p.WaitForDialog(DialogIds::kTrapDlg));
    ASSERT_TRUE(p.ClickDialog(TrapDlg::kSetTrap));
    ASSERT_TRUE(p.WaitForDialog(DialogIds::kTrapSusDlg));
    ASSERT_TRUE(p.ClickDialog(TrapSusDlg::kFirstSuspect + suspect));
    ASSERT_TRUE(p.ClickDialog(TrapSusDlg::kAccuse));
}

Player_AI* CurrentPlayer(ProgramDriver& p)
{
    return dynamic_cast<Player_AI*>(p.GetWorld()->CurrentPlayer()->Object());
}

std::string WinnerName(ProgramDriver& p)
{
    auto* name = FindControlAs<NGuiStaticText>(p.CurrentDialog(), WhoWonDlg::kName);
    std::string shown;
    if (name)
        static_cast<void>(name->GetTextBlock().GetLine(0, shown));
    return shown;
}

TEST(GameEndToEndTest, AnAccusationOfTheCulpritPlaysTheFilmsShowsTheWinnerAndEndsOnTheMainMenu)
{
    constexpr int32_t kHuman = 0;
    ProgramDriver program("-windowed -skipintro -skipleadin");
    program.Run([&](ProgramDriver& p) {
        p.MarkLog();
        StartQuickGame(p);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(p.LoggedSinceMark("Game Type = SinglePlayer.\nGame Variant = Standard.\n"
                                      "Game Difficulty = Average.\nTavo is a Human.\nLirrel is an Easy AI.\n"));
        ASSERT_TRUE(WaitForTurn(p, kHuman, kOthersPasses));
        World& world = *p.GetWorld();
        auto* player = dynamic_cast<Player_AI*>(world.CurrentPlayer()->Object());
        ASSERT_NE(player, nullptr);
        const int32_t culprit = world.Seeding().Culprit();
        ArrangeTheEnd(world, *player, culprit);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());

        Accuse(p, culprit);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(p.WaitForDialog(4400));
        ASSERT_TRUE(p.WaitForDialog(4950, kFilmPasses));
        p.Pass(1);
        NGuiWindow* winner = p.CurrentDialog();
        EXPECT_EQ(WinnerName(p), "Ann");
        for (int32_t seat = 0; seat < 4; ++seat)
            EXPECT_EQ(ProgramDriver::Visible(winner, WhoWonDlg::kFirstPicture + seat), seat == kHuman) << seat;
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu, kWinnerPasses));
        EXPECT_EQ(p.GetWorld(), nullptr);
        p.Pass(1);
        EXPECT_TRUE(p.Presented(*p.CurrentMenu()));
        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
}

// A timed hot-seat game to its end, then a single-player game in the same
// run: a wrong accusation costs its snacks and parts and the game goes on,
// the right one by the other person names that person the winner, and the
// next game starts from nothing of the first (its people, its covers, its
// clock, its finds).
TEST(GameEndToEndTest, AHotSeatGameWonAfterAWrongAccusationLeavesNothingToTheNextGame)
{
    ProgramDriver program("-windowed -skipintro -skipleadin");
    program.Run([&](ProgramDriver& p) {
        EnterAnnAndBo(p);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Go(p, 7842, 8100);
        Press(p, 8125);
        Press(p, 8103);
        ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, 120, "the game"));
        EXPECT_EQ(GameInstance::Get().GetVariant(), GameInstance::variantTimedTurns);

        ASSERT_TRUE(WaitForTurn(p, 0, kOthersPasses));
        World& world = *p.GetWorld();
        const int32_t culprit = world.Seeding().Culprit();
        const int32_t innocent = (culprit + 1) % 6;
        Player_AI* ann = CurrentPlayer(p);
        ASSERT_NE(ann, nullptr);
        ArrangeTheEnd(world, *ann, innocent);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Accuse(p, innocent);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(p.WaitForDialog(4400));
        ASSERT_TRUE(p.WaitUntil([&] { return p.CurrentDialogId() != 4400; }, kFilmPasses, "the bungled film's end"));
        ASSERT_NE(p.GetWorld(), nullptr);
        // All three clues known: the mistake costs one snack; the parts are dropped.
        EXPECT_EQ(ann->Snacks(), Player_AI::kMaxSnacks - 1);
        EXPECT_FALSE(ann->HasCompleteTrap());

        // Ann's turn runs out on its clock; she answers what it asks of her.
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                if (p.CurrentDialogId() != 0)
                    static_cast<void>(HumanTurn::Answer(p));
                return p.GetWorld()->CurrentPlayerIndex() == 1;
            },
            kOthersPasses, "Bo's turn"));
        ASSERT_TRUE(WaitForTurn(p, 1, kOthersPasses));
        Player_AI* bo = CurrentPlayer(p);
        ASSERT_NE(bo, nullptr);
        ArrangeTheEnd(*p.GetWorld(), *bo, culprit);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Accuse(p, culprit);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(p.WaitForDialog(4950, kFilmPasses));
        p.Pass(1);
        EXPECT_EQ(WinnerName(p), "Bo");
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu, kWinnerPasses));
        EXPECT_EQ(p.GetWorld(), nullptr);

        // Odrey alone: the computers' menu shows only her, and the game is
        // a single player's exploration.
        Go(p, 7007, 7200);
        Press(p, 7212);
        p.Type("Cy");
        Go(p, 7201, 7300);
        for (int32_t character = 0; character < 4; ++character) {
            EXPECT_EQ(ProgramDriver::Visible(p.CurrentMenu(), 7311 + character), character == 2) << character;
            NGuiWindow* button = FindControl(p.CurrentMenu(), 7304 + character);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->IsEnabled(), character != 2) << character;
        }
        Go(p, 7303, 7400);
        Press(p, 7423);
        Press(p, 7424);
        Press(p, 7403);
        ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, 120, "the second game"));
        const GameInstance& setup = GameInstance::Get();
        EXPECT_EQ(setup.GetGameMode(), GameInstance::modeSinglePlayer);
        EXPECT_EQ(setup.GetVariant(), GameInstance::variantExplore);
        EXPECT_EQ(setup.CountPlayers(), 1);
        ASSERT_TRUE(WaitForTurn(p, 2, kOthersPasses));
        Player_AI* cy = CurrentPlayer(p);
        ASSERT_NE(cy, nullptr);
        EXPECT_EQ(cy->Snacks(), 0);
        EXPECT_TRUE(cy->FoundClues().empty());
        EXPECT_FALSE(ProgramDriver::Visible(UIManager::GetInstance().GetBar(), BottomBar::kClock));
        ASSERT_TRUE(p.ClickBar(BottomBar::kSuspectsButton));
        ASSERT_TRUE(p.WaitForDialog(DialogIds::kSuspectMenu));
        p.Pass(1);
        EXPECT_FALSE(ProgramDriver::Visible(p.CurrentDialog(), SuspectMenu::kHotSeatCaption));
        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
}

// The text of the bar's hint that shows (a find's, a button's or a pointer
// target's); empty when none does.
std::string ShownHint()
{
    const BottomBar* bar = UIManager::GetInstance().GetBar();
    for (int32_t id = BottomBar::kFirstHint; id <= BottomBar::kCloseHint; ++id) {
        if (!ProgramDriver::Visible(bar, id))
            continue;
        std::string shown;
        if (auto* text = FindControlAs<NGuiStaticText>(bar, id))
            static_cast<void>(text->GetTextBlock().GetLine(0, shown));
        return shown;
    }
    return {};
}

// The pixels of the turn clock's square that are not the bar's own colour:
// the clock's mark, and whatever earlier marks were left standing.
int32_t ClockPixels(ProgramDriver& p)
{
    const NGuiWindow* clock = FindControl(UIManager::GetInstance().GetBar(), BottomBar::kClock);
    if (!clock)
        return -1;
    const NGfxRect rect = clock->GetScreenRect();
    // Between the portrait and the clock lies only the bar.
    const uint16_t bar = p.Pixel(rect.left - 4, rect.top);
    int32_t marked = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x)
            marked += p.Pixel(x, y) != bar ? 1 : 0;
    }
    return marked;
}

// The person's click on the nearest closed object, after the test has put a
// find of the kind in it; true once the bar shows a hint.
::testing::AssertionResult OpenAFind(ProgramDriver& p, int32_t kind)
{
    World& world = *p.GetWorld();
    const std::optional<HumanTurn::Target> target = HumanTurn::NearestUnopened(world);
    if (!target)
        return ::testing::AssertionFailure() << "no closed object in view";
    const auto& objects = world.InteractiveObjects();
    const auto k = std::find(objects.begin(), objects.end(), target->object) - objects.begin();
    constexpr int32_t kFirstClue = 0;
    if (!world.Seeding().SetSpot(world.CurrentArea(), world.CurrentPlayerIndex(), int32_t(k), kind, kFirstClue))
        return ::testing::AssertionFailure() << "the find does not go into object " << k;
    // The last hint goes first (a find's lasts three seconds), so that the
    // next one is this find's.
    constexpr int32_t kHintPasses = 3100 / ProgramDriver::kFrameMs;
    p.MoveTo(target->point.x, target->point.y);
    ::testing::AssertionResult gone = p.WaitUntil([] { return ShownHint().empty(); }, kHintPasses, "no hint");
    if (!gone)
        return gone << " (" << ShownHint() << " shows)";
    // A find costs time: the turn must not run out on the way.
    CurrentPlayer(p)->SetTimeLeft(60000);
    p.ClickAt(target->point.x, target->point.y);
    return p.WaitUntil([] { return !ShownHint().empty(); }, 600, "a hint");
}

// A timed game as its person sees the bar: the clock shows one mark however
// long the turn has run, each find names itself, a pointer over a trap part
// names that, and after the villain's chase the bar keeps neither the
// points (the clock stands in their place) nor the chase's progress box.
TEST(GameEndToEndTest, ATimedGamesBarShowsOneClockMarkTheRightHintsAndNoChaseLeftovers)
{
    ProgramDriver program("-windowed -skipintro -skipleadin");
    program.Run([&](ProgramDriver& p) {
        EnterAnnAndBo(p);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Go(p, 7842, 8100);
        // Easy (every pointer hint shows), timed.
        Press(p, 8123);
        Press(p, 8125);
        Press(p, 8103);
        ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, 120, "the game"));
        ASSERT_EQ(GameInstance::Get().GetVariant(), GameInstance::variantTimedTurns);
        ASSERT_TRUE(WaitForTurn(p, 0, kOthersPasses));
        World& world = *p.GetWorld();
        BottomBar& bar = *UIManager::GetInstance().GetBar();
        // The game's first turn shows the person's snacks, as every later one does.
        EXPECT_TRUE(ProgramDriver::Visible(&bar, BottomBar::kFirstSnacks + CurrentPlayer(p)->Snacks()));

        // Five seconds of the turn (a help page may stop the clock for a
        // while): five of the clock's frames have shown.
        const int32_t before = CurrentPlayer(p)->TimeLeft();
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                if (p.CurrentDialogId() != 0)
                    static_cast<void>(HumanTurn::Answer(p));
                return CurrentPlayer(p)->TimeLeft() <= before - 5000;
            },
            kTurnPasses, "five seconds of the clock"));
        ASSERT_TRUE(WaitForPlay(p));
        EXPECT_TRUE(ProgramDriver::Visible(&bar, BottomBar::kClock));
        const int32_t clockPixels = ClockPixels(p);
        EXPECT_GT(clockPixels, 0) << "the clock's mark shows";
        EXPECT_LE(clockPixels, 16) << "one 4 x 4 mark, not a trail of them";

        // Each pointer target that shows in this area names itself.
        struct Target {
            int32_t kind;
            const char* hint;
        };
        const Target targets[] = {{World::kCursorRarePiece, "A rare trap part"},
                                  {World::kCursorCommonPiece, "A trap part"}};
        const PlatRect view = world.ViewRect();
        for (const Target& target : targets) {
            bool found = false;
            for (int32_t y = view.top; y < view.bottom && !found; y += 6) {
                for (int32_t x = view.left; x < view.right && !found; x += 6) {
                    if (world.PickKindAt(GamePoint{x, y}) != target.kind)
                        continue;
                    found = true;
                    p.MoveTo(x, y);
                    EXPECT_EQ(ShownHint(), target.hint) << "pointing at " << x << "," << y;
                }
            }
        }

        // Each find names itself; the villain's starts the chase.
        struct Find {
            int32_t kind;
            const char* hint;
        };
        const Find finds[] = {{SeededSpot::kindClue, "A clue!"},
                              {SeededSpot::kindNeutralEvent, "Nothing happens"},
                              {SeededSpot::kindSnack, "A snack!"},
                              {SeededSpot::kindVillainSpawn, "The villain is out"}};
        for (const Find& find : finds) {
            SCOPED_TRACE(find.hint);
            ASSERT_TRUE(WaitForPlay(p));
            ASSERT_TRUE(WaitForTurn(p, 0, kTurnPasses));
            ASSERT_TRUE(OpenAFind(p, find.kind));
            EXPECT_EQ(ShownHint(), find.hint);
        }
        ASSERT_TRUE(p.WaitUntil([&] { return world.ChaseRunning(); }, 600, "the chase"));
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                if (p.CurrentDialogId() != 0) {
                    static_cast<void>(HumanTurn::Answer(p));
                    return false;
                }
                return !world.ChaseRunning() && world.Engine()->State() == kWaitingState;
            },
            kOthersPasses, "play after the chase"));
        p.Pass(1);
        EXPECT_TRUE(ProgramDriver::Visible(&bar, BottomBar::kClock));
        for (int32_t id = BottomBar::kFirstPoints; id <= BottomBar::kFirstPoints + BottomBar::kMaxCount; ++id)
            EXPECT_FALSE(ProgramDriver::Visible(&bar, id)) << "points beside the clock: " << id;
        EXPECT_FALSE(ProgramDriver::Visible(&bar, BottomBar::kProgressBack));
        EXPECT_FALSE(ProgramDriver::Visible(&bar, BottomBar::kProgress));
        EXPECT_EQ(p.TemplateProblems(), std::vector<std::string>{});
    });
}

}  // namespace
