#include <benchmark/benchmark.h>

#include <memory>

#include "Support/HeadlessGame.h"

namespace {

// Four smart computer players at a fixed 16 ms frame, headless, for a
// hundred turns (a whole game does not end yet: see the whole-game tests).
// "ratio" is the game time simulated per second of wall time.
void WholeGame(benchmark::State& state)
{
    constexpr int32_t kTurns = 100;
    uint32_t seed = 11;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameSpec spec;
        spec.variant = GameInstance::variantStandard;
        spec.difficulty = 1;
        spec.seed = seed++;
        auto game = std::make_unique<HeadlessGame>();
        game->Start(spec);
        const int64_t before = game->Frames();
        state.ResumeTiming();
        if (!game->PlayTurns(kTurns, int64_t{kTurns} * 5000))
            state.SkipWithError("the turns did not pass");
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

BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
