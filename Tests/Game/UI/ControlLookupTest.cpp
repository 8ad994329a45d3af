/*
 * Builds two dialogs whose windows share ids and checks which window FindControl returns, what the
 * typed lookup gives for the wrong class, and what is logged when nothing is found.
 */
#include <gtest/gtest.h>

#include "Gui/NGuiDialog.h"
#include "Support/GuiDriver.h"
#include "Support/LogCapture.h"
#include "UI/ControlLookup.h"

namespace {

NGuiWindow* Child(NGuiWindow* parent, int32_t id)
{
    auto* window = new NGuiWindow();
    EXPECT_TRUE(window->Create(0, NGuiStyle::kVisible, 0, 0, 10, 10, parent, id));
    return window;
}

TEST(ControlLookupTest, TheNearestControlInsideTheWindowAndNeverAnotherWindows)
{
    GuiDriver gui;
    auto* dialog = new NGuiDialog();
    ASSERT_TRUE(dialog->Create(0, 0, 0, 0, 0, 0, nullptr, 1));
    // The template gives this dialog the name that the second log line shows; the other dialog has
    // none and is logged by its class.
    static_cast<void>(dialog->CreateFromTemplate("AboutMenu"));
    auto* other = new NGuiDialog();
    ASSERT_TRUE(other->Create(0, 0, 0, 0, 0, 0, nullptr, 2));
    NGuiWindow* elsewhere = Child(other, 30);
    NGuiWindow* panel = Child(dialog, 10);
    NGuiWindow* deep = Child(panel, 20);
    // Created before the direct child of the same id, so a search that went deep first in creation
    // order would wrongly return this one.
    NGuiWindow* nested = Child(panel, 30);
    NGuiWindow* direct = Child(dialog, 30);

    EXPECT_EQ(FindControl(dialog, 20), deep);
    // A child comes before a grandchild of the same id.
    EXPECT_EQ(FindControl(dialog, 30), direct);
    EXPECT_EQ(FindControl(panel, 30), nested);
    EXPECT_EQ(FindControl(other, 30), elsewhere);
    EXPECT_EQ(FindControlAs<NGuiDialog>(dialog, 20), nullptr);

    LogCapture log;
    // Control 20 exists, but under the first dialog, so the search from this one must miss it.
    EXPECT_EQ(FindControl(other, 20), nullptr);
    EXPECT_EQ(FindControl(dialog, 4242), nullptr);
    EXPECT_EQ(log.Text(), "ERROR: Control 20 is missing from NGuiDialog.\n"
                          "ERROR: Control 4242 is missing from AboutMenu.\n");
}

}  // namespace
