#include <benchmark/benchmark.h>

#include <string>

#include "Sys/NSysString.h"

namespace {

const std::string kHundred(100, 'r');
constexpr int kAppends = 300;

void NSysStringCopyAndDestroy(benchmark::State& state)
{
    const NSysString source(kHundred.c_str());
    for (auto _ : state) {
        NSysString copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

void StdStringCopyAndDestroy(benchmark::State& state)
{
    const std::string source(kHundred);
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

void NSysStringAppendCharacters(benchmark::State& state)
{
    for (auto _ : state) {
        NSysString s;
        for (int i = 0; i < kAppends; ++i)
            s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s);
    }
}

void StdStringAppendCharacters(benchmark::State& state)
{
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < kAppends; ++i)
            s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s);
    }
}

}  // namespace

// Targets: a copy at most half std::string's time, the appends at most twice.
BENCHMARK(NSysStringCopyAndDestroy);
BENCHMARK(StdStringCopyAndDestroy);
BENCHMARK(NSysStringAppendCharacters);
BENCHMARK(StdStringAppendCharacters);

BENCHMARK_MAIN();
