// The software lighting pass over a 640 x 480 RGB565 page with every cell of
// the playfield lit, beside one page copy by memcpy (the reference).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "Gfx/NGfxMemSystem.h"
#include "Gfx/NGfxSurface.h"
#include "Shell/LightGrid.h"
#include "Shell/Lighting.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

// Grid values from 20 to 110, none neutral.
void LightEveryCell()
{
    InitLightTables();
    // A fixed seed, so each run lights the grid with the same values.
    std::mt19937 random(11);
    uint8_t* grid = GetLightGrid();
    for (int32_t i = 0; i < kLightGridSize * kLightGridSize; ++i) {
        uint8_t value = uint8_t(20 + random() % 91);
        // A cell that happens to draw the neutral value moves up by one, which keeps every cell
        // lit.
        grid[i] = value == kLightNeutral ? value + 1 : value;
    }
}

void LightPage(benchmark::State& state)
{
    NGfxMemSystem system;
    system.Init();
    NGfxInterface* videoInterface = system.CreateInterface(nullptr);
    NGfxSurface* page = videoInterface->CreateSurface(NGfxSurfaceDesc(kWidth, kHeight, NGfxPixelFormat::kRgb565));
    if (!page->Lock())
        std::abort();
    // Random 16-bit pixels from a fixed seed: the page has no flat areas, and its starting content
    // is the same in each run.
    std::mt19937 random(3);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            page->SetColor(random() & 0xFFFF);
            page->PutPixel(x, y);
        }
    // The tables and the grid are filled before lighting begins on the page, and outside the timed
    // loop.
    LightEveryCell();
    BeginLighting(page);
    for (auto _ : state) {
        ApplyLighting(false);
        benchmark::ClobberMemory();
    }
    // Lighting ends while its page is still locked and alive; only then is the page unlocked and
    // destroyed.
    EndLighting();
    page->Unlock();
    page->Destroy();
}
BENCHMARK(LightPage);

void MemcpyPage(benchmark::State& state)
{
    // 614400 bytes, one page at two bytes a pixel.
    std::vector<uint8_t> from(kWidth * kHeight * 2, 1);
    std::vector<uint8_t> to(kWidth * kHeight * 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemcpyPage);

}  // namespace

BENCHMARK_MAIN();
