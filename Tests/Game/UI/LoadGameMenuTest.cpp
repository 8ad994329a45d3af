/*
 * Checks how saved games are described, offered and chosen in the load menu. The fixture writes
 * three files that differ in their first sixteen bytes; one test reads them directly through
 * ReadDescription, the other clicks through the menu and takes the chosen slot from MenuManager.
 */
#include <string>

#include <gtest/gtest.h>

#include "Base/MenuIds.h"
#include "Gui/NGuiButton.h"
#include "Support/GuiDriver.h"
#include "UI/LoadGameMenu.h"
#include "UI/MenuManager.h"

namespace {

class LoadGameMenuTest : public ::testing::Test {
protected:
    LoadGameMenuTest()
    {
        gui.Folder().WriteFile("SaveGames/Game0.ssg", std::string("Exactly sixteen!") + "rest of the game");
        // Ten bytes are fewer than a description needs, so this slot counts as unreadable although
        // its file exists.
        gui.Folder().WriteFile("SaveGames/Game1.ssg", "ten bytes.");
        // The explicit length of 16 keeps the NUL and the bytes after it, which a plain literal
        // would lose.
        gui.Folder().WriteFile("SaveGames/Game3.ssg", std::string("Short\0ignored...", 16));
    }

    GuiDriver gui;
};

TEST_F(LoadGameMenuTest, DescriptionsAreTheFirstSixteenBytesUpToANul)
{
    const NSysString folder = gui.shell.SaveGamesDir();
    const struct {
        int32_t slot;
        bool read;
        const char* text;
    } cases[] = {{0, true, "Exactly sixteen!"}, {1, false, ""}, {2, false, ""}, {3, true, "Short"}};
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(LoadGameMenu::ReadDescription(folder, c.slot, text), c.read) << c.slot;
        EXPECT_EQ(text, c.text) << c.slot;
    }
}

TEST_F(LoadGameMenuTest, OnlyReadableSlotsShowAndLoadHandsTheSlotOver)
{
    MenuManager& menus = MenuManager::GetInstance();
    menus.GoToMenu(7000);
    menus.GoToMenu(MenuIds::kLoadGameMenu);
    gui.Frame();
    RufkinMenu* load = menus.GetCurrentMenu();
    // Slot n has button 8901 + n, so the click on 8904 below picks slot 3.
    for (int32_t slot = 0; slot < 8; ++slot)
        EXPECT_EQ(gui.Visible(load, 8901 + slot), slot == 0 || slot == 3) << slot;
    EXPECT_FALSE(gui.Visible(load, 8910));

    ASSERT_TRUE(gui.Click(load, 8904));
    EXPECT_TRUE(gui.Visible(load, 8910));
    gui.Frame();
    EXPECT_EQ(dynamic_cast<LoadGameMenu&>(*load).GetSelected()->GetVisualState(), 2);
    EXPECT_FALSE(gui.setup.GetStartOrLoad());
    ASSERT_TRUE(gui.Click(load, 8910));
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
    EXPECT_FALSE(gui.shell.cursorShown);
    EXPECT_EQ(menus.TakeLoadSlot(), 3);
    // Taking the slot also clears it, so one choice cannot start two loads.
    EXPECT_EQ(menus.TakeLoadSlot(), -1);

    // Coming back reads the slots again: a new save shows, and nothing is chosen.
    gui.Folder().WriteFile("SaveGames/Game7.ssg", "A later game....");
    ASSERT_TRUE(gui.Click(load, 8909));
    menus.GoToMenu(MenuIds::kLoadGameMenu);
    EXPECT_TRUE(gui.Visible(load, 8908));
    EXPECT_EQ(dynamic_cast<LoadGameMenu&>(*load).GetSelected(), nullptr);
    EXPECT_FALSE(gui.Visible(load, 8910));
}

}  // namespace
