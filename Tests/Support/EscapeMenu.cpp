/*
 * Leaves a game through the escape menu and its confirmation, stopping at the first step that
 * fails and returning that failure. The passes limit covers only the wait for the menu.
 */
#include "Support/EscapeMenu.h"

#include <SDL.h>

#include "Base/DialogIds.h"
#include "Support/ProgramDriver.h"

namespace EscapeMenu {

::testing::AssertionResult Leave(ProgramDriver& program, int32_t button, int32_t passes)
{
    ::testing::AssertionResult shown = program.WaitUntil(
        [&] {
            // The key is pressed again on each check, since a press made before the menu may open
            // has no effect.
            if (program.CurrentDialogId() != DialogIds::kEscapeDlg)
                program.PressKey(SDL_SCANCODE_ESCAPE);
            return program.CurrentDialogId() == DialogIds::kEscapeDlg;
        },
        passes, "the escape menu");
    if (!shown)
        return shown;
    if (!program.ClickDialog(button))
        return ::testing::AssertionFailure() << "no button " << button << " in the escape menu";
    ::testing::AssertionResult asked = program.WaitForDialog(DialogIds::kReallyExitDlg);
    if (!asked)
        return asked;
    if (!program.ClickDialog(DialogIds::ReallyExitDlg::kConfirm))
        return ::testing::AssertionFailure() << "no yes in the confirmation";
    return ::testing::AssertionSuccess();
}

}  // namespace EscapeMenu
