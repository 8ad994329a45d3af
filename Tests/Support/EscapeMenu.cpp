#include "Support/EscapeMenu.h"

#include <SDL.h>

#include "Support/ProgramDriver.h"

namespace EscapeMenu {

namespace {

constexpr int32_t kMenu = 4300;
constexpr int32_t kConfirmation = 4925;
constexpr int32_t kYes = 4926;

}  // namespace

::testing::AssertionResult Leave(ProgramDriver& program, int32_t button, int32_t passes)
{
    ::testing::AssertionResult shown = program.WaitUntil(
        [&] {
            if (program.CurrentDialogId() != kMenu)
                program.PressKey(SDL_SCANCODE_ESCAPE);
            return program.CurrentDialogId() == kMenu;
        },
        passes, "the escape menu");
    if (!shown)
        return shown;
    if (!program.ClickDialog(button))
        return ::testing::AssertionFailure() << "no button " << button << " in the escape menu";
    ::testing::AssertionResult asked = program.WaitForDialog(kConfirmation);
    if (!asked)
        return asked;
    if (!program.ClickDialog(kYes))
        return ::testing::AssertionFailure() << "no yes in the confirmation";
    return ::testing::AssertionSuccess();
}

}  // namespace EscapeMenu
