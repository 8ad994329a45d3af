/*
 * Drives the menus by control id: the waits confirm that a menu is up before its controls are
 * pressed, and the last one holds until a World exists.
 */
#include "Support/QuickGame.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "Base/MenuIds.h"
#include "Support/ProgramDriver.h"

namespace {

// A failed click returns from this helper only, not from the function that called it.
void Press(ProgramDriver& p, int32_t control)
{
    ASSERT_TRUE(p.ClickMenu(control)) << control << " in menu " << p.CurrentMenuId();
    p.Pass(1);
}

}  // namespace

void StartQuickGame(ProgramDriver& p)
{
    ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
    Press(p, 7007);
    ASSERT_TRUE(p.WaitForMenu(7200));
    Press(p, 7210);
    p.Type("Ann");
    Press(p, 7201);
    ASSERT_TRUE(p.WaitForMenu(7300));
    // Lirrel, easy.
    Press(p, 7305);
    Press(p, 7328 + 4 + 1);
    Press(p, 7303);
    ASSERT_TRUE(p.WaitForMenu(7400));
    // Start shows once a person chooses: hard, then average, then start.
    for (int32_t control : {7423, 7424, 7403})
        Press(p, control);
    ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, 120, "the game"));
}
