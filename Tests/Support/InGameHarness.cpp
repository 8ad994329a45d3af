/*
 * Runs a test body inside the whole program, with the in-game windows attached and time and input
 * supplied by the test. PlayWithUi gives the UI manager its services, attaches it to the app,
 * fills the setup record and steps frames until the turn engine waits, then passes the body an
 * InGame. That struct only borrows its objects, so it is good only while the body runs.
 */
#include "Support/InGameHarness.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Shell/RufkinApp.h"
#include "Support/FakeClock.h"
#include "Support/FakeUiShell.h"
#include "Support/ProgramHarness.h"
#include "Support/SdlInputEvents.h"
#include "UI/UIBase.h"
#include "UI/UIManager.h"

namespace {

constexpr int32_t kWaitingState = 2;

}  // namespace

void InGame::Frames(int32_t count)
{
    for (int32_t frame = 0; frame < count; ++frame) {
        // The clock moves before the step, so the frame sees the new time; three frames add 48 ms.
        clock.Advance(16);
        harness.Step(1);
    }
}

void InGame::Click(int32_t x, int32_t y)
{
    // The motion gets a frame of its own, so the pointer has already moved when the button events
    // are handled.
    SDL_Event move = SdlInputEvents::Motion(x, y);
    SDL_PushEvent(&move);
    Frames(1);
    SDL_Event down = SdlInputEvents::Button(SDL_BUTTON_LEFT, true, x, y);
    SDL_Event up = SdlInputEvents::Button(SDL_BUTTON_LEFT, false, x, y);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
}

void InGame::Press(NGuiWindow* dialog, int32_t id, int32_t code) const
{
    ASSERT_NE(dialog, nullptr);
    // The id fills the low 16 bits and the code the bits above: id 5 with code 1 gives 0x10005. An
    // id wider than 16 bits would run into the code.
    dialog->OnCommand(uintptr_t(id) | (uintptr_t(code) << 16), 0);
}

bool InGame::Shown(int32_t dialog, int32_t id) const
{
    return Dialog(ui, dialog)->ControlShown(id);
}

UIBase* Dialog(UIManager& ui, int32_t id)
{
    // Null when the window is of a class not derived from UIBase.
    return dynamic_cast<UIBase*>(ui.GetDialog(id));
}

void SetUpGame(int32_t difficulty)
{
    GameInstance& setup = GameInstance::Get();
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    setup.SetVariant(GameInstance::variantStandard);
    setup.SetDifficulty(difficulty);
    const int32_t kinds[] = {GameInstance::kindHuman, GameInstance::kindSmartComputer, GameInstance::kindNone,
                             GameInstance::kindNone};
    // All four seats are written, so no kind set earlier in the shared record survives.
    for (int32_t seat = 0; seat < 4; ++seat)
        setup.SetPlayerKind(seat, kinds[seat]);
    setup.SetPlayerName(0, "Ann");
    setup.SetStartOrLoad(true);
}

void PlayWithUi(const std::function<void(InGame&)>& body, int32_t difficulty)
{
    ProgramHarness program("-windowed -skipintro", false);
    PlayWithUi(program, body, difficulty);
}

void PlayWithUi(ProgramHarness& program, const std::function<void(InGame&)>& body, int32_t difficulty)
{
    FakeUiShell shell;
    bool started = false;
    program.Run([&](ProgramHarness& harness) {
        started = true;
        FakeClock clock(0);
        UIManager& ui = UIManager::GetInstance();
        ui.SetServices(MenuServices{GameInstance::Get(), CommandLineOptions::Get(), shell, shell, shell, shell, shell,
                                    shell, shell},
                       shell);
        harness.App().SetUi(&ui);
        SetUpGame(difficulty);
        harness.Step(1);
        World* world = harness.App().GetWorld();
        // A failed assertion here leaves only the lambda; the clean-up after Run still happens.
        ASSERT_NE(world, nullptr) << harness.log.Text();
        InGame game{harness, ui, *world, clock, shell};
        // At most 400 frames, 6.4 s of fake time, so a game that never starts waiting fails the
        // assertion below instead of hanging.
        for (int32_t frame = 0; frame < 400 && world->Engine()->State() != kWaitingState; ++frame)
            game.Frames(1);
        ASSERT_EQ(world->Engine()->State(), kWaitingState);
        body(game);
    });
    UIManager::DestroyInstance();
    // A program that did not start never ran the body: nothing was checked.
    EXPECT_TRUE(started) << "The program did not start.\n" << program.log.Text();
}
