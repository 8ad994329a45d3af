/*
 * Drives the front end's menus through a GuiDriver, much as a player would: go to a menu, run a
 * frame, click a button by its id, then look at the current menu, the visible controls, the game's
 * setup or the shell's journal. MenuManager is the shared state, so a test makes its GuiDriver
 * before it asks for the manager. Tables hold the expected target of the main menu's buttons and
 * of the page buttons.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Gui/NGuiStaticText.h"
#include "Support/GuiDriver.h"
#include "Support/LogCapture.h"
#include "UI/AboutMenu.h"
#include "UI/BlankScreen.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"
#include "UI/OptionsMenu.h"
#include "UI/TextViewMenu.h"

namespace {

// The lines the GUI and the lookup log when a template does not fit its code.
std::vector<std::string> ProblemLines(const std::string& log)
{
    std::vector<std::string> problems;
    size_t start = 0;
    while (start < log.size()) {
        const size_t end = log.find('\n', start);
        // The last line may lack a newline; find then returns npos and the rest of the log is
        // taken, after which start is set to the log's size to end the loop.
        const std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.starts_with("ERROR") || line.starts_with("Tried to create") || line.starts_with("NORVO: Gui:"))
            problems.push_back(line);
        start = end == std::string::npos ? log.size() : end + 1;
    }
    return problems;
}

TEST(FrontEndMenusTest, EveryMenuBuildsFromTheParkAndFindsEachControl)
{
    GuiDriver gui;
    // Capturing starts before the first menu is built, so problems met while building are caught
    // too.
    LogCapture log;
    MenuManager& menus = MenuManager::GetInstance();
    for (const MenuManager::Row& row : MenuManager::Table()) {
        // A row without a class record has no menu to build.
        if (!row.record)
            continue;
        menus.GoToMenu(row.id);
        ASSERT_EQ(menus.GetCurrentMenu()->GetId(), row.id);
        gui.Frame();
    }
    // Refresh and ShowPage reach controls that merely opening the menus might not look up, so
    // their failures would land in the same log.
    dynamic_cast<OptionsMenu&>(*menus.GetMenu(MenuIds::kOptionsMenu)).Refresh();
    auto& view = dynamic_cast<TextViewMenu&>(*menus.GetMenu(MenuIds::kTextViewMenu));
    menus.GoToMenu(MenuIds::kTextViewMenu);
    for (int32_t page : {8754, 8755, 8756, 8757, 8758, 8759, 8771, 8772, 8773}) {
        view.ShowPage(page);
        gui.Frame();
    }
    EXPECT_EQ(ProblemLines(log.Text()), std::vector<std::string>{});
}

// A button of the main menu, the menu that is current after the click, and what the shell's
// journal must then hold.
struct MainCase {
    int32_t button;
    int32_t current;
    const char* journal;
};

// 7005 plays a film and stays on the main menu, 7000; 7004 changes the menu and also starts a
// track.
const MainCase kMainCases[] = {
    {7002, 8800, ""}, {7003, 8700, ""}, {7004, 8600, "track 9"}, {7005, 7000, "film rufkin_intro.avi 2"},
    {7006, 8200, ""}, {7007, 7200, ""}, {7008, 8900, ""},
};

TEST(FrontEndMenusTest, MainMenuButtonsGoWhereTheySay)
{
    for (const MainCase& c : kMainCases) {
        SCOPED_TRACE(c.button);
        GuiDriver gui;
        MenuManager& menus = MenuManager::GetInstance();
        menus.GoToMenu(7000);
        gui.Frame();
        // Opening the main menu may write entries of its own; only those that follow the click
        // count.
        gui.shell.journal.clear();
        ASSERT_TRUE(gui.Click(menus.GetCurrentMenu(), c.button));
        gui.Frame();
        EXPECT_EQ(menus.GetCurrentMenu()->GetId(), c.current);
        std::string journal;
        for (const std::string& entry : gui.shell.journal) {
            // Every click sounds; the options' volumes are not this test's.
            if (entry != "sample 2" && !entry.starts_with("cd ") && !entry.starts_with("master "))
                journal += entry;
        }
        EXPECT_EQ(journal, c.journal);
        // Of these buttons only 7007 sets game mode 1; the others must leave it at 0.
        EXPECT_EQ(gui.setup.GetGameMode(), c.button == 7007 ? 1 : 0);
    }
}

TEST(FrontEndMenusTest, QuitEndsTheMenus)
{
    GuiDriver gui;
    MenuManager::GetInstance().GoToMenu(7000);
    gui.Frame();
    ASSERT_TRUE(gui.Click(MenuManager::GetInstance().GetCurrentMenu(), 7001));
    // Quitting shows as a state in the game's setup, already set when the click returns, with no
    // further frame.
    EXPECT_EQ(gui.setup.GetState(), GameInstance::stateQuit);
}

// One page button: the menu it is on, and what the text view must show after the click.
struct PageCase {
    const char* name;
    int32_t menu;
    int32_t button;
    // Controls that show in the text view, and the text that scrolls.
    std::vector<int32_t> shown;
    int32_t scrolled;
};

const PageCase kPages[] = {
    {"rules 1", 8700, 8702, {8754, 8760, 8766}, 8760},
    {"rules 4", 8700, 8705, {8757, 8763, 8766}, 8763},
    {"rules 6", 8700, 8707, {8759, 8765, 8766}, 8765},
    {"credits 1", 8800, 8801, {8767, 8771}, 8771},
    {"credits 2", 8800, 8802, {8767, 8772}, 8772},
    {"credits 3 opens on the text of tab 8770", 8800, 8803, {8767, 8768, 8769, 8770, 8774}, 8774},
};

TEST(FrontEndMenusTest, PageButtonsShowTheirPageAndNothingElse)
{
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        MenuManager& menus = MenuManager::GetInstance();
        menus.GoToMenu(c.menu);
        gui.Frame();
        ASSERT_TRUE(gui.Click(menus.GetCurrentMenu(), c.button));
        gui.Frame();
        RufkinMenu* view = menus.GetCurrentMenu();
        ASSERT_EQ(view->GetId(), MenuIds::kTextViewMenu);
        EXPECT_EQ(dynamic_cast<TextViewMenu&>(*view).GetShownText(), c.scrolled);
        std::vector<int32_t> shown;
        // Walks the whole range of ids, so a control left visible by mistake fails the test as
        // surely as a missing one. The ids are gathered in rising order, and the tables list them
        // the same way.
        for (int32_t id = TextViewMenu::kFirstHeading; id <= TextViewMenu::kLastText; ++id) {
            if (gui.Visible(view, id))
                shown.push_back(id);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(FrontEndMenusTest, TabsSwapTheTabbedTextAndBackReturnsToTheCaller)
{
    GuiDriver gui;
    MenuManager& menus = MenuManager::GetInstance();
    menus.GoToMenu(7000);
    // The About menu is reached from 7000, and the test's last click must lead back there.
    menus.GoToMenu(MenuIds::kAboutMenu);
    gui.Frame();
    ASSERT_TRUE(gui.Click(menus.GetCurrentMenu(), 8803));
    RufkinMenu* view = menus.GetCurrentMenu();
    // The pairs do not run in step: tab 8769 shows text 8775 and tab 8770 shows 8774.
    const std::pair<int32_t, int32_t> tabs[] = {{8768, 8773}, {8769, 8775}, {8770, 8774}};
    for (const auto& [tab, text] : tabs) {
        ASSERT_TRUE(gui.Click(view, tab));
        EXPECT_TRUE(gui.Visible(view, text)) << tab;
        // Adds one for each visible text, so a total of 1 proves that the previous tab's text was
        // hidden.
        int32_t tabbedShown = 0;
        for (int32_t id : {8773, 8774, 8775})
            tabbedShown += gui.Visible(view, id);
        EXPECT_EQ(tabbedShown, 1) << tab;
    }
    // 8753 leaves the text view for the menu that opened it; a rules page would have been opened
    // from 8700 instead.
    ASSERT_TRUE(gui.Click(view, 8753));
    EXPECT_EQ(menus.GetCurrentMenu()->GetId(), MenuIds::kAboutMenu);
    ASSERT_TRUE(gui.Click(menus.GetCurrentMenu(), 8804));
    EXPECT_EQ(menus.GetCurrentMenu()->GetId(), 7000);
}

// The first line shown for the slider at its start, middle and end.
TEST(FrontEndMenusTest, TheSliderScrollsTheShownText)
{
    GuiDriver gui;
    MenuManager& menus = MenuManager::GetInstance();
    menus.GoToMenu(8700);
    gui.Frame();
    ASSERT_TRUE(gui.Click(menus.GetCurrentMenu(), 8702));
    RufkinMenu* view = menus.GetCurrentMenu();
    auto* slider = FindControlAs<NGuiSliderCtrl>(view, TextViewMenu::kSlider);
    auto* text = FindControlAs<NGuiStaticText>(view, 8760);
    ASSERT_TRUE(slider && text);
    gui.Frame();
    const int32_t lines = text->GetLineCount();
    // With very few lines the three positions could round to the same first line and prove little.
    ASSERT_GT(lines, 4);
    const int32_t max = slider->GetRangeMax();
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},
                                                 {max / 2, int32_t(double(max / 2) / (max + 1) * lines)},
                                                 {max, int32_t(double(max) / (max + 1) * lines)}};
    for (const auto& [position, first] : cases) {
        slider->SetPos(position);
        // The text is checked after a frame has run, not straight after SetPos.
        gui.Frame();
        EXPECT_EQ(text->GetTextBlock().GetFirstLine(), first) << position;
    }
    // The slider is still at its end here, and the text must not have scrolled past its last line.
    EXPECT_LT(text->GetTextBlock().GetFirstLine(), lines);
}

TEST(FrontEndMenusTest, TheBlankScreenAsksForTheGameOnlyOnceNoFilmPlays)
{
    GuiDriver gui;
    // Stands in for a film in progress. The blank screen looks again on a later frame, so clearing
    // the flag is enough to let the game start without another visit to the menu.
    gui.shell.playing = true;
    MenuManager::GetInstance().GoToMenu(MenuIds::kBlankScreen);
    gui.Frame();
    EXPECT_FALSE(gui.setup.GetStartOrLoad());
    gui.shell.playing = false;
    gui.Frame();
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
}

}  // namespace
