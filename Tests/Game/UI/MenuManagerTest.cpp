/*
 * Sends the menu manager requests by menu id and checks which menu is current, which previous
 * menus it remembers and which windows show. Each test sets up a GuiDriver before it touches the
 * manager or creates a window, and requests are followed by gui.Frame before their outcome is
 * read. A table of id sequences feeds one parameterized test; the others cover a destroyed
 * manager, Menu.ini, sounds and CreateDialogFromClass. Sounds and handler calls land in the one
 * journal of the driver's shell, so their order can be compared as a list of strings.
 */
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "Base/Singleton.h"
#include "Gui/NGuiButton.h"
#include "Gui/NGuiEdit.h"
#include "Support/GuiDriver.h"
#include "UI/ControlLookup.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/MenuManager.h"
#include "UI/RufkinMenu.h"

namespace {

// Negative, so that it cannot be mistaken for one of the menu ids in the table.
constexpr int32_t kBack = -1;

struct SequenceCase {
    const char* name;
    // Menu ids to go to; kBack goes back from the current menu.
    std::vector<int32_t> steps;
    // The id expected after the last step.
    int32_t current;
    // The previous menus from the current one, at most three deep.
    std::vector<int32_t> chain;
    // Ids in the order of MenuManager::Table(), because the comparison of vectors depends on
    // order.
    std::vector<int32_t> visible;
};

// Collects the previous menus, nearest first, without the menu itself; a null menu gives an empty
// list. The limit of three ends the walk when a menu is its own previous: 7000 entered twice gives
// {7000, 7000, 7000}.
std::vector<int32_t> Chain(const RufkinMenu* menu)
{
    std::vector<int32_t> ids;
    for (const RufkinMenu* previous = menu ? menu->GetPreviousMenu() : nullptr; previous && ids.size() < 3;
         previous = previous->GetPreviousMenu())
        ids.push_back(previous->GetId());
    return ids;
}

// In the third row, back from 8750 returns to 8700, whose previous is still 7000 and has not
// become 8750, so the chain is {7000}.
const SequenceCase kSequences[] = {
    {"the first menu has no previous", {7000}, 7000, {}, {7000}},
    {"going on remembers where from", {7000, 8700, 8750}, 8750, {8700, 7000}, {8750}},
    {"back returns and keeps the target's own previous", {7000, 8700, 8750, kBack}, 8700, {7000}, {8700}},
    {"back from the first menu changes nothing", {7000, kBack}, 7000, {}, {7000}},
    {"an unknown id changes nothing", {7000, 9999}, 7000, {}, {7000}},
    {"a network menu is entered like any other", {7000, 8300}, 8300, {7000}, {8300}},
    {"the current menu again is its own previous", {7000, 7000}, 7000, {7000, 7000, 7000}, {7000}},
    {"back from its own previous stays", {7000, 7000, kBack}, 7000, {7000, 7000, 7000}, {7000}},
};

class MenuManagerTest : public ::testing::TestWithParam<SequenceCase> {};

// A menu's window outlives its manager until the GUI tears it down; an edit
// that loses the focus then still notifies it, and nothing may act on that.
TEST(MenuManagerTeardown, ANotificationAfterTheManagerIsGoneIsDropped)
{
    GuiDriver gui;
    MenuManager& menus = MenuManager::GetInstance();
    menus.GoToMenu(NetMenuIds::kHostOrJoin);
    gui.Frame();
    // Fetched while the manager still exists, since the test calls the window directly afterwards.
    RufkinMenu* menu = menus.GetCurrentMenu();
    ASSERT_NE(menu, nullptr);
    MenuManager::DestroyInstance();
    // The shift puts the notification above the low 16 bits, which stay 0.
    EXPECT_EQ(menu->OnCommand(static_cast<uintptr_t>(NGuiEditNotify::kKillFocus) << 16, 0), 1);
    EXPECT_FALSE(Singleton<MenuManager>::Exists());
}

// Once the manager is gone, a late caller gets one that takes no services,
// loads no templates and builds no menu: nothing brings a manager back.
TEST(MenuManagerTeardown, ALateCallRebuildsNothing)
{
    GuiDriver gui;
    MenuManager::DestroyInstance();
    // GetInstance still hands out an object here, yet Exists stays false up to the end of the
    // test.
    MenuManager& late = MenuManager::GetInstance();
    late.SetServices(gui.Services());
    EXPECT_FALSE(late.LoadMenuIni());
    late.GoToMenu(MenuIds::kMainMenu);
    EXPECT_EQ(late.GetCurrentMenu(), nullptr);
    EXPECT_EQ(late.GetMenu(MenuIds::kOptionsMenu), nullptr);
    EXPECT_FALSE(Singleton<MenuManager>::Exists());
}

TEST_P(MenuManagerTest, RequestSequences)
{
    const SequenceCase& c = GetParam();
    GuiDriver gui;
    MenuManager& menus = MenuManager::GetInstance();
    for (int32_t step : c.steps) {
        if (step == kBack)
            menus.GoBack(menus.GetCurrentMenu());
        else
            menus.GoToMenu(step);
        gui.Frame();
    }
    ASSERT_NE(menus.GetCurrentMenu(), nullptr);
    EXPECT_EQ(menus.GetCurrentMenu()->GetId(), c.current);
    EXPECT_EQ(Chain(menus.GetCurrentMenu()), c.chain);
    std::vector<int32_t> visible;
    // GetMenu also returns menus that no step opened, so this checks that those stay hidden. Rows
    // without a record are passed over.
    for (const MenuManager::Row& row : MenuManager::Table()) {
        if (RufkinMenu* menu = row.record ? menus.GetMenu(row.id) : nullptr; menu && menu->IsVisible())
            visible.push_back(row.id);
    }
    EXPECT_EQ(visible, c.visible);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "the first menu has
// no previous" becomes "the_first_menu_has_no_previous". Names must also differ from row to row.
INSTANTIATE_TEST_SUITE_P(Table, MenuManagerTest, ::testing::ValuesIn(kSequences), [](const auto& info) {
    std::string name = info.param.name;
    // The cast matters because isalnum is undefined for negative char values.
    for (char& ch : name)
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(MenuManagerFetchTest, AnIdGivesOneWindowAndFetchingShowsNothing)
{
    GuiDriver gui;
    MenuManager& menus = MenuManager::GetInstance();
    EXPECT_EQ(MenuManager::Table().size(), 26u);
    RufkinMenu* main = menus.GetMenu(7000);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(menus.GetMenu(7000), main);
    EXPECT_EQ(main->GetTemplateName(), NSysString("MainMenu"));
    EXPECT_EQ(menus.GetMenu(9999), nullptr);
    // Fetching has built the main menu but has not made it current.
    EXPECT_EQ(menus.GetCurrentMenu(), nullptr);
    for (const MenuManager::Row& row : MenuManager::Table()) {
        const RufkinMenu* menu = row.record ? menus.GetMenu(row.id) : nullptr;
        EXPECT_TRUE(!menu || !menu->IsVisible()) << row.id;
    }

    menus.GoToMenu(7000);
    // No frame runs between the request and the destruction; the frame after both must not bring
    // the menu back.
    menus.DestroyAllMenus();
    gui.Frame();
    EXPECT_EQ(menus.GetCurrentMenu(), nullptr);
    // The window is gone by now, so the pointer is only handed to IsWindow and not dereferenced
    // here.
    EXPECT_FALSE(gui.Manager().IsWindow(main));
}

TEST(MenuManagerLoadTest, MenuIniThatIsMissingOrEmptyIsRefused)
{
    GuiDriver gui;
    MenuManager& menus = MenuManager::GetInstance();
    // A file that holds nothing but a comment counts as empty.
    gui.Folder().WriteFile("Menu.ini", "// nothing here\n");
    EXPECT_FALSE(menus.LoadMenuIni());
    std::filesystem::remove(gui.Folder().HostPath("Menu.ini"));
    EXPECT_FALSE(menus.LoadMenuIni());
    // The document loaded before stays installed.
    EXPECT_NE(menus.GetMenu(7000), nullptr);
}

// A menu that writes what reaches its handler into the shell's journal, so
// that the order of sound and handler shows.
class JournalMenu : public RufkinMenu {
public:
    // Gives the class its own s_classRecord. Without it the name would find the inherited record,
    // and a plain RufkinMenu would fail the dynamic_cast below.
    NSYS_DECLARE_CREATABLE_CLASS(JournalMenu, RufkinMenu);

    void OnControl(int32_t id, int32_t code, int32_t) override
    {
        journal->push_back("control " + std::to_string(id) + " " + std::to_string(code));
    }
    // Must be set before the first notification, as OnControl dereferences it directly.
    std::vector<std::string>* journal = nullptr;
};

TEST(RufkinMenuTest, AClickSoundsBeforeTheHandlerAndOtherNotificationsAreSilent)
{
    GuiDriver gui;
    auto* menu =
        dynamic_cast<JournalMenu*>(CreateDialogFromClass(&JournalMenu::s_classRecord, 0, 0, NGfxRect{}, nullptr, 1));
    ASSERT_NE(menu, nullptr);
    menu->journal = &gui.shell.journal;
    // The dialog was created with an empty rectangle; it needs an area that holds the two
    // controls.
    gui.Manager().MoveWindow(menu, 0, 0, 640, 480);
    auto* button = new NGuiButton();
    ASSERT_TRUE(button->Create(0, NGuiStyle::kVisible, 10, 10, 100, 24, menu, 76));
    auto* edit = new NGuiEdit();
    ASSERT_TRUE(edit->Create(0, NGuiStyle::kVisible, 10, 50, 120, 24, menu, 77));
    edit->SetFont(nullptr, 12);
    gui.Manager().ShowWindow(menu, 1);
    gui.Frame();

    ASSERT_TRUE(gui.Click(menu, 76));
    EXPECT_EQ(gui.shell.journal, (std::vector<std::string>{"sample 2", "control 76 0"}));

    gui.Manager().SetFocus(edit);
    // Cleared after SetFocus, so that anything the change of focus wrote does not count.
    gui.shell.journal.clear();
    gui.Type("Ada");
    gui.Enter();
    // Typing may tell of changes; only Enter matters here, and nothing sounds.
    ASSERT_FALSE(gui.shell.journal.empty());
    EXPECT_EQ(gui.shell.journal.back(), "control 77 4096");
    for (const std::string& entry : gui.shell.journal)
        EXPECT_TRUE(entry.starts_with("control 77 ")) << entry;
}

TEST(RufkinMenuTest, AVoiceIsOneOfTheCharactersFive)
{
    GuiDriver gui;
    auto* menu =
        dynamic_cast<RufkinMenu*>(CreateDialogFromClass(&RufkinMenu::s_classRecord, 0, 0, NGfxRect{}, nullptr, 1));
    ASSERT_NE(menu, nullptr);
    for (int32_t draw = 0; draw < 20; ++draw)
        menu->PlayVoice(3);
    for (const std::string& entry : gui.shell.journal) {
        // Takes the number after the first space: "stream 223" gives 223.
        const int32_t wave = std::stoi(entry.substr(entry.find(' ') + 1));
        EXPECT_TRUE(entry.starts_with("stream ") && wave >= 221 && wave <= 225) << entry;
    }
    // The loop alone would pass on an empty journal; the count shows that each of the 20 calls
    // played something.
    EXPECT_EQ(gui.shell.journal.size(), 20u);
}

class RefusingWindow : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RefusingWindow, NGuiWindow);

    // A result of -1 refuses the creation, which is how the test gets a window that fails halfway.
    intptr_t OnCreate(NGuiCreateRecord*) override { return -1; }
};

TEST(CreateDialogFromClassTest, ARecordOfNoWindowOrARefusedWindowGivesNull)
{
    GuiDriver gui;
    EXPECT_EQ(CreateDialogFromClass(&NSysObject::s_classRecord, 0, 0, NGfxRect{}, nullptr, 1), nullptr);
    EXPECT_EQ(CreateDialogFromClass(nullptr, 0, 0, NGfxRect{}, nullptr, 1), nullptr);
    // The refused window goes through the manager (AddressSanitizer sees a leak
    // or a second deletion).
    EXPECT_EQ(CreateDialogFromClass(&RefusingWindow::s_classRecord, 0, 0, NGfxRect{}, nullptr, 1), nullptr);
    // The failed calls above all asked for id 1, so no window of that id may be left under the
    // desktop.
    EXPECT_EQ(FindControl(gui.Manager().GetDesktop(), 1), nullptr);
    NGuiWindow* window =
        CreateDialogFromClass(&NGuiWindow::s_classRecord, 0, NGuiStyle::kVisible, NGfxRect{10, 20, 110, 0}, nullptr, 5);
    ASSERT_NE(window, nullptr);
    // The bottom of 0 lies above the top of 20, so it is raised to 20: the height becomes 0
    // instead of -20.
    EXPECT_EQ(window->GetWindowRect(), (NGfxRect{10, 20, 110, 20}));
    EXPECT_EQ(window->GetId(), 5);
}

}  // namespace
