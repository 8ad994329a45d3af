/*
 * Clicks through the game's setup menus by control id and checks the GameInstance they fill, the
 * windows that show and the shell calls they cause. Each test makes a fresh GuiDriver and reaches
 * its menu through MenuManager, mostly with one of the helpers that walk the road up to a given
 * step. Press clicks in whatever menu is current and then runs a frame, so a test reads the
 * outcome only after the menus have had that frame. Menus are told apart by their ids, and
 * controls by a base id plus an offset for character, row or level.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Base/GameInstance.h"
#include "Base/NetMenuIds.h"
#include "Gui/NGuiWindow.h"
#include "Support/GuiDriver.h"
#include "Support/LogCapture.h"
#include "UI/ControlLookup.h"
#include "UI/LogGameSetup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MultiCompSelectMenu.h"
#include "UI/MultiPlayerGameTypeMenu.h"
#include "UI/SelectConnectionType.h"

namespace {

RufkinMenu* Current()
{
    return MenuManager::GetInstance().GetCurrentMenu();
}

// Gives 0 when no menu is current, so a comparison with a menu id fails instead of reading through
// a null pointer.
int32_t CurrentId()
{
    return Current() ? Current()->GetId() : 0;
}

// The desktop's windows that show: exactly one menu at a time.
std::vector<int32_t> ShownMenus(GuiDriver& gui)
{
    std::vector<int32_t> shown;
    for (const NGuiWindow* w = gui.Manager().GetDesktop()->GetFirstChild(); w; w = w->GetNextSibling()) {
        if (w->IsVisible() && gui.Manager().IsWindow(w))
            shown.push_back(w->GetId());
    }
    return shown;
}

// ASSERT_TRUE leaves only this helper: after a failed click no frame runs, but the calling test
// goes on. That is why the tests assert CurrentId at the points where a wrong menu would make the
// later checks meaningless.
void Press(GuiDriver& gui, int32_t id)
{
    ASSERT_TRUE(gui.Click(Current(), id)) << "control " << id << " in menu " << CurrentId();
    gui.Frame();
}

// One computer player to add in 7300. The character is also the seat whose kind is checked at the
// end.
struct Computer {
    int32_t character;
    // 0 easy, 1 medium, 2 smart.
    int32_t level;
};

struct SingleCase {
    const char* name;
    // Characters chosen in 7200, the last one plays.
    std::vector<int32_t> picks;
    // Also the name the seat must hold at the end, even when it is empty.
    const char* typed;
    // True leaves the name step with the Enter key instead of button 7201.
    bool enter;
    std::vector<Computer> computers;
    // The difficulty and timing buttons pressed; the start shows after one.
    std::vector<int32_t> gameType;
    int32_t variant;
    // The last difficulty button pressed counts: 7423 gives 2, 7424 gives 1 and 7425 gives 0, so
    // {7423, 7424} ends at 1.
    int32_t difficulty;
    // Expected kind by seat: 3 for the person, 4 for an empty seat, and 2 minus the level for a
    // computer. Person 0 with computers {2, 2} and {1, 0} gives {3, 2, 0, 4}.
    std::vector<int32_t> kinds;
    // The line-up marks of 7300 that show, in the order they appeared.
    std::vector<int32_t> marks;
};

// A mark's id is 7311 + character + 4 * row, with the person in row 0 and the computers below in
// the order they were added. Person 0, then computers 2 and 1, gives 7311, 7311 + 2 + 4 = 7317 and
// 7311 + 1 + 8 = 7320. A person alone ends in the explore variant; with computers it is the
// standard one, or timed turns after 7428.
const SingleCase kSingleCases[] = {
    {"alone explores", {1}, "Ann", false, {}, {7425}, GameInstance::variantExplore, 0, {4, 3, 4, 4}, {7312}},
    {"two computers timed",
     {0},
     "Bo",
     false,
     {{2, 2}, {1, 0}},
     {7428, 7423},
     GameInstance::variantTimedTurns,
     2,
     {3, 2, 0, 4},
     {7311, 7317, 7320}},
    {"two computers untimed",
     {0},
     "Bo",
     false,
     {{3, 1}, {2, 0}},
     {7423, 7424},
     GameInstance::variantStandard,
     1,
     {3, 4, 2, 1},
     {7311, 7318, 7321}},
    {"every level",
     {3},
     "Cy",
     false,
     {{0, 0}, {1, 1}, {2, 2}},
     {7425},
     GameInstance::variantStandard,
     0,
     {2, 1, 0, 3},
     {7314, 7315, 7320, 7325}},
    {"second choice wins", {0, 2}, "Dee", false, {}, {7423}, GameInstance::variantExplore, 2, {4, 4, 3, 4}, {7313}},
    {"enter acts as next", {1}, "Eve", true, {}, {7425}, GameInstance::variantExplore, 0, {4, 3, 4, 4}, {7312}},
    {"empty name", {1}, "", true, {}, {7425}, GameInstance::variantExplore, 0, {4, 3, 4, 4}, {7312}},
};

TEST(SetupMenusTest, SinglePlayerRoadFillsTheSetup)
{
    for (const SingleCase& c : kSingleCases) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        // With this option the start button asks for the game at once; otherwise the opening film
        // would have to end first.
        ASSERT_TRUE(gui.options.Parse("-skipleadin"));
        MenuManager::GetInstance().GoToMenu(7000);
        gui.Frame();
        Press(gui, 7007);
        ASSERT_EQ(CurrentId(), 7200);
        for (int32_t pick : c.picks)
            Press(gui, 7210 + pick);
        const int32_t last = c.picks.back();
        // Of the characters tried, only the last keeps its controls on show; choosing another
        // hides those of the one before.
        for (int32_t other : c.picks) {
            EXPECT_EQ(gui.Visible(Current(), 7202 + other), other == last) << other;
            EXPECT_EQ(gui.Visible(Current(), 7206 + other), other == last) << other;
        }
        gui.Type(c.typed);
        if (c.enter)
            gui.Enter();
        else
            Press(gui, 7201);
        // Press has run a frame of its own, but the Enter branch asks for none, so this one lets
        // the menu change take effect.
        gui.Frame();
        ASSERT_EQ(CurrentId(), 7300);
        // Kept past the step to 7400, because the line-up there is compared with the marks this
        // menu still holds.
        RufkinMenu* computers = Current();
        std::vector<int32_t> marks;
        // Called after each added computer and appends only ids not seen before, so the list
        // records the order of appearance, which a single scan at the end would lose.
        const auto addNewMarks = [&] {
            for (int32_t id = 7311; id <= 7326; ++id) {
                if (gui.Visible(computers, id) && std::find(marks.begin(), marks.end(), id) == marks.end())
                    marks.push_back(id);
            }
        };
        addNewMarks();
        EXPECT_FALSE(gui.Visible(computers, 7309));
        for (const Computer& computer : c.computers) {
            Press(gui, 7304 + computer.character);
            // Each character has a block of four ids, and its level buttons follow the first:
            // character 2 at level 2 is 7328 + 8 + 1 + 2 = 7339.
            Press(gui, 7328 + 4 * computer.character + 1 + computer.level);
            addNewMarks();
        }
        EXPECT_EQ(marks, c.marks);
        // Hidden on entry, 7309 shows once there is a computer in the line-up.
        EXPECT_EQ(gui.Visible(computers, 7309), !c.computers.empty());
        Press(gui, 7303);
        ASSERT_EQ(CurrentId(), 7400);
        RufkinMenu* gameType = Current();
        // A person alone is not offered 7427.
        EXPECT_EQ(gui.Visible(gameType, 7427), !c.computers.empty());
        for (int32_t id = 7311; id <= 7326; ++id)
            EXPECT_EQ(gui.Visible(gameType, id + 95), FindControl(computers, id)->IsVisible()) << id;
        for (int32_t button : c.gameType)
            Press(gui, button);
        Press(gui, 7403);
        EXPECT_EQ(gui.setup.GetGameMode(), GameInstance::modeSinglePlayer);
        EXPECT_EQ(gui.setup.GetVariant(), c.variant);
        EXPECT_EQ(gui.setup.GetDifficulty(), c.difficulty);
        std::vector<int32_t> kinds;
        for (int32_t seat = 0; seat < 4; ++seat)
            kinds.push_back(gui.setup.GetPlayerKind(seat));
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(std::string(gui.setup.GetPlayerName(last)), c.typed);
        EXPECT_TRUE(gui.setup.GetStartOrLoad());
        EXPECT_FALSE(gui.shell.cursorShown);
    }
}

TEST(SetupMenusTest, TheSetupBlockNamesModeVariantDifficultyAndSeats)
{
    GameInstance setup;
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    setup.SetVariant(GameInstance::variantTimedTurns);
    static_cast<void>(setup.SetDifficulty(GameInstance::difficultyHard));
    static_cast<void>(setup.SetPlayerKind(1, GameInstance::kindHuman));
    static_cast<void>(setup.SetPlayerKind(2, GameInstance::kindEasyComputer));
    static_cast<void>(setup.SetPlayerKind(3, GameInstance::kindSmartComputer));
    {
        // The block ends this capture before the second one below begins, so each holds the text
        // of one call only.
        LogCapture log;
        LogGameSetup(setup);
        // Seats 1, 2 and 3 get a line each; seat 0 was given no kind and is left out.
        EXPECT_EQ(log.Text(), "\n\n**************************************\n*     GAME SETUP INFO                *\n"
                              "**************************************\nGame Type = SinglePlayer.\n"
                              "Game Variant = TimedTurns.\nGame Difficulty = Hard.\nLirrel is a Human.\n"
                              "Odrey is an Easy AI.\nBrisco is a Smart AI.\n");
    }
    // A variant or mode without a name still gets its line, with nothing between the equals sign
    // and the full stop.
    setup.SetVariant(GameInstance::variantNone);
    setup.SetGameMode(7);
    LogCapture log;
    LogGameSetup(setup);
    EXPECT_NE(log.Text().find("Game Type = .\nGame Variant = .\n"), std::string::npos) << log.Text();
}

// Pick Tavo named "Al", and stand at the computer step.
void ToSingleComputers(GuiDriver& gui)
{
    MenuManager::GetInstance().GoToMenu(7000);
    gui.Frame();
    Press(gui, 7007);
    Press(gui, 7210);
    gui.Type("Al");
    Press(gui, 7201);
}

// Tavo alone, at the start button.
void ToSingleStart(GuiDriver& gui)
{
    ToSingleComputers(gui);
    Press(gui, 7303);
    // Any difficulty would do here; 7425 is the one that gives 0.
    Press(gui, 7425);
}

TEST(SetupMenusTest, SkipLeadInAsksForTheGameAtOnce)
{
    GuiDriver gui;
    ASSERT_TRUE(gui.options.Parse("-skipleadin"));
    ToSingleStart(gui);
    // Drops what the walk through the menus recorded, so the loop below sees only what the start
    // button caused.
    gui.shell.journal.clear();
    Press(gui, 7403);
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
    for (const std::string& entry : gui.shell.journal)
        EXPECT_FALSE(entry.starts_with("framed") || entry.starts_with("film")) << entry;
    EXPECT_EQ(CurrentId(), 8810);
}

TEST(SetupMenusTest, TheOpeningFilmPlaysFramedAndTheGameFollowsItsEnd)
{
    GuiDriver gui;
    ToSingleStart(gui);
    gui.shell.journal.clear();
    // Has to be set before the click, so that the shell reports a running film from the first
    // frame after it.
    gui.shell.playing = true;
    // Click is used without Press because Press would also run a frame, and the journal and the
    // shown menu are to be checked before one has passed.
    ASSERT_TRUE(gui.Click(Current(), 7403));
    EXPECT_EQ(
        gui.shell.journal,
        (std::vector<std::string>{"sample 2", "framed UIRes\\AVIwindow_large.img rufkin_opening.avi 2 80,60-560,420"}));
    EXPECT_EQ(CurrentId(), 8810);
    EXPECT_EQ(ShownMenus(gui), std::vector<int32_t>{8810});
    // While the film plays a frame must not ask for the game; the first frame after its end does.
    gui.Frame();
    EXPECT_FALSE(gui.setup.GetStartOrLoad());
    gui.shell.playing = false;
    gui.Frame();
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
}

// From the main menu through the connection menu to the computer step, with
// the people entered in the order of characters.
void ToComputers(GuiDriver& gui, const std::vector<int32_t>& people)
{
    MenuManager::GetInstance().GoToMenu(7000);
    gui.Frame();
    Press(gui, 7006);
    Press(gui, 8204);
    Press(gui, 8652 + static_cast<int32_t>(people.size()));
    ASSERT_EQ(CurrentId(), 7700);
    for (int32_t character : people) {
        Press(gui, 7711 + character);
        gui.Type("P");
        Press(gui, 7701);
    }
}

TEST(SetupMenusTest, FourPeoplePassTheComputerStepWithOneMenuShown)
{
    GuiDriver gui;
    ToComputers(gui, {3, 0, 2, 1});
    // Four people fill all four seats, so no computer can be added and 7800 is passed over.
    EXPECT_EQ(CurrentId(), 8100);
    EXPECT_EQ(ShownMenus(gui), std::vector<int32_t>{8100});
    EXPECT_EQ(gui.setup.CountHumanPlayers(), 4);
    Press(gui, 8102);
    EXPECT_EQ(CurrentId(), 7700);
    EXPECT_EQ(ShownMenus(gui), std::vector<int32_t>{7700});
    // Going back from here leads to the people's menu, not the computer step, and empties the
    // seats so that they can be entered afresh.
    EXPECT_EQ(gui.setup.CountPlayers(), 0);
}

// Choosing a character again puts the caret after the name its box holds,
// so typing goes on from there. Lirrel, "Al", Tavo, Lirrel again, "x".
TEST(SetupMenusTest, ABoxThatHoldsANameTakesTypingAtItsEnd)
{
    struct Case {
        const char* name;
        void (*reach)(GuiDriver& gui);
        // Button and edit box of character 0; those of the others follow by character number, so +
        // 1 is Lirrel in both menus.
        int32_t firstButton;
        int32_t firstEdit;
    };
    const Case cases[] = {
        {"single player",
         [](GuiDriver& gui) {
             MenuManager::GetInstance().GoToMenu(7000);
             gui.Frame();
             Press(gui, 7007);
         },
         7210, 7202},
        {"hot seat",
         [](GuiDriver& gui) {
             MenuManager::GetInstance().GoToMenu(7000);
             gui.Frame();
             Press(gui, 7006);
             Press(gui, 8204);
             Press(gui, 8654);
         },
         7711, 7703},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        c.reach(gui);
        Press(gui, c.firstButton + 1);
        gui.Type("Al");
        Press(gui, c.firstButton);
        Press(gui, c.firstButton + 1);
        gui.Type("x");
        // A caret at the start of the box would give "xAl", and a selected name would be replaced
        // by "x".
        EXPECT_EQ(std::string(MenuControls::EditText(FindControl(Current(), c.firstEdit + 1))), "Alx");
    }
}

// The game-type menus open with untimed and average chosen, so their start
// button is there before anything is pressed, and starts with those. Only a
// single-player start writes the setup block: a hot-seat start writes none.
TEST(SetupMenusTest, TheGameTypeMenusCanStartOnTheirDefaults)
{
    struct Case {
        const char* name;
        void (*reach)(GuiDriver& gui);
        int32_t start;
        // What the setup must hold after the start: both roads share the variant and difficulty
        // but differ in mode.
        int32_t mode;
        bool logsSetup;
    };
    const Case cases[] = {
        {"single player",
         [](GuiDriver& gui) {
             ToSingleComputers(gui);
             // A computer is needed on this road, since a person alone would start the explore
             // variant instead of the standard one. 7305 is character 1 and 7333 its easy level.
             Press(gui, 7305);
             Press(gui, 7333);
             Press(gui, 7303);
         },
         7403, GameInstance::modeSinglePlayer, true},
        {"hot seat", [](GuiDriver& gui) { ToComputers(gui, {3, 0, 2, 1}); }, 8103, GameInstance::modeHotSeat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        ASSERT_TRUE(gui.options.Parse("-skipleadin"));
        c.reach(gui);
        // Integer division cuts the button id down to its menu's id: 7403 gives 7400 and 8103
        // gives 8100.
        ASSERT_EQ(CurrentId(), c.start / 100 * 100);
        EXPECT_TRUE(gui.Visible(Current(), c.start));
        // Opened only now, so that it holds nothing but the output of the start itself.
        LogCapture log;
        Press(gui, c.start);
        EXPECT_EQ(log.Text().find("GAME SETUP INFO") != std::string::npos, c.logsSetup) << log.Text();
        EXPECT_TRUE(gui.setup.GetStartOrLoad());
        EXPECT_EQ(gui.setup.GetGameMode(), c.mode);
        EXPECT_EQ(gui.setup.GetVariant(), GameInstance::variantStandard);
        EXPECT_EQ(gui.setup.GetDifficulty(), GameInstance::difficultyAverage);
    }
}

TEST(SetupMenusTest, TheGameTypeMenuShowsTheLineUpWhereTheComputerMenuHadIt)
{
    GuiDriver gui;
    ToComputers(gui, {1, 2});
    ASSERT_EQ(CurrentId(), 7800);
    RufkinMenu* computers = Current();
    Press(gui, 7801);
    // Level buttons here are 7824 + 4 * character + 1 + level, so this makes character 0 a medium
    // computer.
    Press(gui, 7824 + 2);
    Press(gui, 7842);
    ASSERT_EQ(CurrentId(), 8100);
    RufkinMenu* gameType = Current();
    // The index is character + 4 * row in both menus. Rectangles are compared for hidden marks
    // too, so each one has to sit at the same place on the screen.
    for (int32_t index = 0; index < 16; ++index) {
        const NGuiWindow* from = FindControl(computers, MultiCompSelectMenu::kFirstMark + index);
        const NGuiWindow* to = FindControl(gameType, MultiPlayerGameTypeMenu::kFirstMark + index);
        ASSERT_TRUE(from && to);
        EXPECT_EQ(to->GetScreenRect(), from->GetScreenRect()) << index;
        EXPECT_EQ(to->IsVisible(), from->IsVisible()) << index;
    }
    // People in rows 0 and 1, the computer in row 2, right of the marker.
    EXPECT_TRUE(gui.Visible(gameType, 8105 + 1) && gui.Visible(gameType, 8105 + 2 + 4));
    EXPECT_TRUE(gui.Visible(gameType, 8105 + 0 + 8));
    const NGfxRect marker = FindControl(gameType, MultiPlayerGameTypeMenu::kNextMarker)->GetScreenRect();
    EXPECT_EQ(marker, FindControl(computers, MultiCompSelectMenu::kNextMarker)->GetScreenRect());
    EXPECT_TRUE(gui.Visible(gameType, MultiPlayerGameTypeMenu::kNextMarker));
    // The marker ends exactly where the column of character 0 begins, measured in the row of the
    // computer.
    EXPECT_EQ(marker.right, FindControl(gameType, 8105 + 8)->GetScreenRect().left);
    EXPECT_EQ(ShownMenus(gui), std::vector<int32_t>{8100});
}

TEST(SetupMenusTest, BackFromTheGameTypeMenuClearsEveryComputerSeat)
{
    GuiDriver gui;
    ToComputers(gui, {0, 1});
    Press(gui, 7804);
    // 7836 is the block of character 3, and + 1 its easy level, which the kind of seat 3 confirms
    // below.
    Press(gui, 7836 + 1);
    ASSERT_EQ(gui.setup.GetPlayerKind(3), GameInstance::kindEasyComputer);
    Press(gui, 7842);
    Press(gui, 8102);
    ASSERT_EQ(CurrentId(), 7800);
    EXPECT_EQ(gui.setup.GetPlayerKind(3), GameInstance::kindNone);
    Press(gui, 7803);
    Press(gui, 7832 + 3);
    // The two people hold rows 0 and 1, so the new computer belongs in row 2. Had the cleared
    // computer kept its place, the new one would stand in row 3 and the count would be 4.
    EXPECT_TRUE(gui.Visible(Current(), 7808 + 2 + 4 * 2));
    EXPECT_FALSE(gui.Visible(Current(), 7808 + 2 + 4 * 3));
    EXPECT_EQ(gui.setup.CountPlayers(), 3);
}

TEST(SetupMenusTest, RebuiltMenusAreNewWindowsAndNoOneGoesBackToAnOldOne)
{
    for (int32_t id : {7800, 8000, 8100}) {
        SCOPED_TRACE(id);
        GuiDriver gui;
        MenuManager& menus = MenuManager::GetInstance();
        RufkinMenu* first = menus.GetMenu(id);
        if (!first)
            continue;
        RufkinMenu* second = menus.GetMenu(id);
        ASSERT_NE(second, nullptr);
        // From here on the first pointer is only compared, not followed, since its window is gone
        // after the second GetMenu.
        EXPECT_NE(first, second);
        EXPECT_FALSE(gui.Manager().IsWindow(first));
        EXPECT_TRUE(gui.Manager().IsWindow(second));
    }
    GuiDriver gui;
    MenuManager& menus = MenuManager::GetInstance();
    ToComputers(gui, {0, 1});
    RufkinMenu* oldComputers = Current();
    Press(gui, 7842);
    RufkinMenu* gameType = Current();
    ASSERT_EQ(gameType->GetPreviousMenu(), oldComputers);
    Press(gui, 8102);
    ASSERT_EQ(CurrentId(), 7800);
    // Going back built a new computer menu in place of oldComputers, so the link to the old window
    // must be cleared, or a later step back would follow a dead pointer.
    EXPECT_EQ(gameType->GetPreviousMenu(), nullptr);
    RufkinMenu* computers = Current();
    ASSERT_EQ(computers->GetPreviousMenu(), gameType);
    Press(gui, 7842);
    // The same in the other direction: going forward replaced the game-type menu, so the computer
    // menu forgets the old one while the new one points back to it.
    EXPECT_EQ(computers->GetPreviousMenu(), nullptr);
    EXPECT_EQ(Current()->GetPreviousMenu(), computers);

    // A kept computer menu entered from the people's menu, which goes with
    // the menus of the map.
    Press(gui, 8102);
    Press(gui, 7806);
    ToComputers(gui, {0, 1});
    RufkinMenu* kept = Current();
    // Asking for 7700 again must return the same window, unlike the menus above that are rebuilt
    // on each request.
    ASSERT_EQ(kept->GetPreviousMenu(), menus.GetMenu(7700));
    menus.DestroyAllMenus();
    EXPECT_EQ(kept->GetPreviousMenu(), nullptr);
}

TEST(SetupMenusTest, TheSingleStartMenuShowsTheDifficultyAndStarts)
{
    GuiDriver gui;
    ToSingleStart(gui);
    Press(gui, 7423);
    // Set before 7500 opens, so the menu has the hard difficulty to show.
    static_cast<void>(gui.setup.SetDifficulty(GameInstance::difficultyHard));
    MenuManager::GetInstance().GoToMenu(7500);
    gui.Frame();
    RufkinMenu* start = Current();
    std::vector<int32_t> shown;
    // Scans the whole id range, so a control that shows without being expected fails the test as
    // well.
    for (int32_t id = 7506; id <= 7528; ++id) {
        if (gui.Visible(start, id))
            shown.push_back(id);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{7506, 7524, 7528}));
    gui.shell.playing = true;
    Press(gui, 7504);
    EXPECT_EQ(CurrentId(), 8810);
    EXPECT_EQ(gui.setup.GetGameMode(), GameInstance::modeSinglePlayer);
    EXPECT_EQ(gui.setup.GetVariant(), GameInstance::variantExplore);
    // Press has already run one frame, but the film is still playing, so the game is not asked for
    // yet.
    EXPECT_FALSE(gui.setup.GetStartOrLoad());
    gui.shell.playing = false;
    gui.Frame();
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
}

TEST(SetupMenusTest, TheMultiStartMenuTakesTheLineUpOfItsPreviousMenu)
{
    GuiDriver gui;
    ASSERT_TRUE(gui.options.Parse("-skipleadin"));
    ToComputers(gui, {2, 3});
    Press(gui, 7800 + 1);
    Press(gui, 7824 + 3);
    Press(gui, 7842);
    RufkinMenu* gameType = Current();
    // Entered straight from the game-type menu, which makes that one the previous menu whose
    // line-up is taken over.
    MenuManager::GetInstance().GoToMenu(8000);
    gui.Frame();
    RufkinMenu* start = Current();
    ASSERT_EQ(start->GetId(), 8000);
    for (int32_t index = 0; index < 16; ++index) {
        const NGuiWindow* from = FindControl(gameType, 8105 + index);
        const NGuiWindow* to = FindControl(start, 8005 + index);
        EXPECT_EQ(to->GetScreenRect(), from->GetScreenRect()) << index;
        EXPECT_EQ(to->IsVisible(), from->IsVisible()) << index;
    }
    EXPECT_TRUE(gui.Visible(start, 8027));
    EXPECT_TRUE(gui.Visible(start, 8024));
    Press(gui, 8004);
    EXPECT_EQ(gui.setup.GetGameMode(), GameInstance::modeHotSeat);
    EXPECT_EQ(gui.setup.GetVariant(), GameInstance::variantStandard);
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
}

struct ConnectionCase {
    int32_t button;
    int32_t current;
    const char* journal;
    // Seat 0 is made human before the button is pressed, so 1 means the seats were kept and 0 that
    // they were cleared.
    int32_t players;
};

const ConnectionCase kConnectionCases[] = {
    {8204, 8650, "", 1},
    {8205, 7000, "", 0},
    {8206, 7000, "", 0},
    // The session keeps the choice for hosting or joining.
    {8201, 8300, "provider 0", 1},
    {8202, 8300, "provider 1", 1},
    {8203, 8200, "page 0", 1},
};

TEST(SetupMenusTest, ConnectionMenuButtons)
{
    for (const ConnectionCase& c : kConnectionCases) {
        SCOPED_TRACE(c.button);
        GuiDriver gui;
        LogCapture log;
        static_cast<void>(gui.setup.SetState(GameInstance::stateMenus));
        static_cast<void>(gui.setup.SetPlayerKind(0, GameInstance::kindHuman));
        MenuManager::GetInstance().GoToMenu(7000);
        MenuManager::GetInstance().GoToMenu(NetMenuIds::kSelectConnectionType);
        gui.Frame();
        // Entering the two menus may have left entries that do not belong to the button.
        gui.shell.journal.clear();
        Press(gui, c.button);
        EXPECT_EQ(CurrentId(), c.current);
        std::string journal;
        for (const std::string& entry : gui.shell.journal) {
            // The entries are joined without a separator, and "sample 2" is dropped so that the
            // table need not name it in every row.
            if (entry != "sample 2")
                journal += entry;
        }
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(gui.setup.CountPlayers(), c.players);
        EXPECT_EQ(gui.setup.GetState(), GameInstance::stateMenus);
        // Only 8203 tries to open the page. Here that fails, which logs the line and leaves the
        // game in its menus.
        EXPECT_EQ(log.Text().find(SelectConnectionType::kNoPageLine) != std::string::npos, c.button == 8203);
    }
}

TEST(SetupMenusTest, AnOpenedServicePageQuits)
{
    GuiDriver gui;
    gui.shell.pageOpens = true;
    MenuManager::GetInstance().GoToMenu(NetMenuIds::kSelectConnectionType);
    gui.Frame();
    Press(gui, 8203);
    // Once the page opens, the same button ends the game instead of staying in the menus.
    EXPECT_EQ(gui.setup.GetState(), GameInstance::stateQuit);
}

}  // namespace
