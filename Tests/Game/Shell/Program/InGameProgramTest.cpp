#include <gtest/gtest.h>

#include <cstdint>

#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Shell/InfoSettings.h"
#include "Shell/RufkinApp.h"
#include "Support/FakeClock.h"
#include "Support/FakeUiShell.h"
#include "Support/ProgramHarness.h"
#include "UI/BottomBar.h"
#include "UI/IsoViewWindow.h"
#include "UI/UIManager.h"

namespace {

constexpr int32_t kWaitingState = 2;

void SetUpGame()
{
    GameInstance& setup = GameInstance::Get();
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    setup.SetVariant(GameInstance::variantStandard);
    setup.SetDifficulty(1);
    const int32_t kinds[] = {GameInstance::kindHuman, GameInstance::kindSmartComputer, GameInstance::kindNone,
                             GameInstance::kindNone};
    for (int32_t seat = 0; seat < 4; ++seat)
        setup.SetPlayerKind(seat, kinds[seat]);
    setup.SetPlayerName(0, "Ann");
    setup.SetStartOrLoad(true);
}

} // namespace

// The program with the real in-game interface over the park's "Menu.ini":
// a started game shows the playfield above the bar, and the escape key's
// message to the bar opens the game menu once the human's turn waits.
TEST(InGameProgramTest, AStartedGameShowsTheBarAndEscapeOpensTheGameMenu)
{
    ProgramHarness program("-windowed -skipintro", false);
    FakeUiShell shell;
    program.Run([&](ProgramHarness& harness) {
        FakeClock clock(0);
        UIManager& ui = UIManager::GetInstance();
        ui.SetServices(MenuServices{GameInstance::Get(), CommandLineOptions::Get(), shell, shell, shell, shell, shell,
                                    shell},
                       shell);
        harness.App().SetUi(&ui);
        SetUpGame();
        harness.Step(1);
        World* world = harness.App().GetWorld();
        ASSERT_NE(world, nullptr) << harness.log.Text();
        ASSERT_NE(ui.GetBar(), nullptr);
        EXPECT_TRUE(ui.GetBar()->IsVisible());
        EXPECT_TRUE(ui.GetPlayfield()->IsVisible());
        EXPECT_EQ(ui.ViewRect(), (PlatRect{0, 0, 640, 424}));
        for (int32_t frame = 0; frame < 400 && world->Engine()->State() != kWaitingState; ++frame) {
            clock.Advance(16);
            harness.Step(1);
        }
        ASSERT_EQ(world->Engine()->State(), kWaitingState);
        InfoSettings::Get().ShowEscapeMenu();
        clock.Advance(16);
        harness.Step(1);
        EXPECT_EQ(ui.CurrentDialogId(), 4300);
        EXPECT_TRUE(shell.cursorShown);
        ui.HideCurrent();
    });
    UIManager::DestroyInstance();
}
