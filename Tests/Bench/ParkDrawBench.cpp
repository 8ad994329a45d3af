#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Support/ParkArea.h"

namespace {

// Both draw passes of the park's area 0 (floor, booths, signs, a lamp, the
// four players, the dog, a suspect and the villain, each over its shadow)
// onto a 640 x 480 page.
void ParkAreaBothPasses(benchmark::State& state)
{
    ParkArea area(IMAGE_RLE16_PATH);
    for (auto _ : state)
        area.Draw();
}
BENCHMARK(ParkAreaBothPasses);

// The reference: one copy of a whole 640 x 480 page at 16 bits.
void PageCopy(benchmark::State& state)
{
    const std::vector<uint8_t> from(size_t(ParkArea::kWidth) * ParkArea::kHeight * 2, 1);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PageCopy);

}  // namespace

BENCHMARK_MAIN();
