#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Shell/RufkinApp.h"
#include "Support/FakeClock.h"
#include "Support/FakeUiShell.h"
#include "Support/ProgramHarness.h"
#include "UI/UIManager.h"

namespace {

constexpr int32_t kPageBytes = 640 * 480 * 2;

// A single-player game of a human and a computer, on its first area, in the
// real in-game interface.
void StartGame(ProgramHarness& harness, FakeClock& clock, FakeUiShell& shell)
{
    UIManager& ui = UIManager::GetInstance();
    ui.SetServices(
        MenuServices{GameInstance::Get(), CommandLineOptions::Get(), shell, shell, shell, shell, shell, shell, shell},
        shell);
    harness.App().SetUi(&ui);
    GameInstance& setup = GameInstance::Get();
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    setup.SetVariant(GameInstance::variantStandard);
    setup.SetDifficulty(1);
    setup.SetPlayerKind(0, GameInstance::kindHuman);
    setup.SetPlayerKind(1, GameInstance::kindSmartComputer);
    setup.SetPlayerKind(2, GameInstance::kindNone);
    setup.SetPlayerKind(3, GameInstance::kindNone);
    setup.SetPlayerName(0, "Ann");
    setup.SetPlayerName(1, "Bob");
    setup.SetStartOrLoad(true);
    for (int32_t frame = 0; frame < 10; ++frame) {
        clock.Advance(16);
        harness.Step(1);
    }
}

// One game frame of the whole program (the area with its objects and
// characters, the playfield, the bottom bar, the lighting, the frames-per-second
// readout, the cursor, the presentation), to compare with one copy of the
// page's bytes.
void GameFrame(benchmark::State& state)
{
    ProgramHarness program("-windowed -skipintro -showinfo", false);
    FakeUiShell shell;
    std::optional<FakeClock> clock;
    // The closing screen's three seconds pass at once.
    program.onExitFrame = [&] { clock->Advance(1000); };
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        StartGame(harness, *clock, shell);
        if (!UIManager::GetInstance().GetBar())
            state.SkipWithError("the game has no bottom bar");
        for (auto _ : state)
            harness.App().GameFrame();
    });
    UIManager::DestroyInstance();
}

void PageCopy(benchmark::State& state)
{
    std::vector<uint8_t> from(kPageBytes, 7), to(kPageBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kPageBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageCopy)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
