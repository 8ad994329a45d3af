#include <benchmark/benchmark.h>

#include <memory>

#include "Support/HeadlessGame.h"

namespace {

// One whole game of four smart computer players (TimedTurns) at a fixed
// 16 ms frame, headless, a new seed each time. "ratio" is the game time
// simulated per second of wall time.
void WholeGame(benchmark::State& state)
{
    constexpr int64_t kMaxFrames = 400 * 4 * 4750;
    uint32_t seed = 11;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameSetup gameSetup;
        gameSetup.variant = GameInstance::variantTimedTurns;
        gameSetup.difficulty = 1;
        gameSetup.seed = seed++;
        auto game = std::make_unique<HeadlessGame>();
        game->Start(gameSetup);
        const int64_t before = game->Frames();
        state.ResumeTiming();
        if (!game->Play(kMaxFrames))
            state.SkipWithError("the game did not end");
        frames += game->Frames() - before;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] =
        benchmark::Counter(double(frames) * HeadlessGame::kFrameMs / 1000.0, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();
