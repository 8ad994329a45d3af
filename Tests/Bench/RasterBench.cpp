// The raster routines on one 640 x 480 RGB565 page, each beside the SDL or C
// library call that does the same work (the references).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "Gfx/NGfxMemSystem.h"
#include "Gfx/NGfxSurface.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;
constexpr int32_t kSpriteWidth = 64;
constexpr int32_t kSpriteHeight = 96;
constexpr int32_t kSprites = 100;
constexpr uint16_t kKey = 0xF81F;

// Memory surfaces, locked for the whole run.
class Pages {
public:
    Pages()
    {
        m_system.Init();
        m_interface = m_system.CreateInterface(nullptr);
        page = m_interface->CreateSurface(NGfxSurfaceDesc(kWidth, kHeight, NGfxPixelFormat::kRgb565));
        source = m_interface->CreateSurface(NGfxSurfaceDesc(kWidth, kHeight, NGfxPixelFormat::kRgb565));
        sprite = m_interface->CreateSurface(NGfxSurfaceDesc(kSpriteWidth, kSpriteHeight, NGfxPixelFormat::kRgb565));
        if (!page->Lock() || !source->Lock() || !sprite->Lock())
            std::abort();
        // Half of the sprite is the key: every other run of 4 pixels.
        for (int32_t y = 0; y < kSpriteHeight; ++y) {
            for (int32_t x = 0; x < kSpriteWidth; ++x) {
                // Columns 0 to 3 are coloured, 4 to 7 are key, 8 to 11 coloured again. The largest
                // colour is 59 * 31 + 95 = 1924, far below the key 0xF81F, so no coloured pixel
                // turns transparent by accident.
                sprite->SetColor((x / 4) % 2 ? kKey : static_cast<uint32_t>(x * 31 + y));
                sprite->PutPixel(x, y);
            }
        }
    }
    ~Pages()
    {
        for (NGfxSurface* surface : {page, source, sprite}) {
            surface->Unlock();
            surface->Destroy();
        }
    }

    NGfxSurface* page = nullptr;
    // Left as created: BlitPage copies it whole, without a key, so its content does not matter.
    NGfxSurface* source = nullptr;
    NGfxSurface* sprite = nullptr;

private:
    NGfxMemSystem m_system;
    NGfxInterface* m_interface = nullptr;
};

void FillPage(benchmark::State& state)
{
    Pages pages;
    pages.page->SetColor(0x1234);
    for (auto _ : state) {
        // ClobberMemory after the fill makes the compiler treat the written pixels as used, so
        // repeated fills are not merged.
        pages.page->FillRect(0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillPage);

void SdlFillPage(benchmark::State& state)
{
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        // SDL takes the colour as a raw pixel value in the surface's format, so 0x1234 is the same
        // 565 pixel that FillPage writes.
        SDL_FillRect(page, nullptr, 0x1234);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(page);
}
BENCHMARK(SdlFillPage);

void BlitPage(benchmark::State& state)
{
    Pages pages;
    for (auto _ : state) {
        pages.page->Blit(0, 0, pages.source, {0, 0, kWidth, kHeight}, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BlitPage);

void MemcpyPage(benchmark::State& state)
{
    // The page's 614400 bytes; both vectors are filled on creation, so their memory is touched
    // before timing starts.
    std::vector<uint8_t> from(kWidth * kHeight * 2, 1);
    std::vector<uint8_t> to(kWidth * kHeight * 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemcpyPage);

void KeyedSprites(benchmark::State& state)
{
    Pages pages;
    for (auto _ : state) {
        // The remainders keep x below 576 and y below 384, so every sprite lies fully on the page
        // and nothing is clipped. Sprite 99 lands at 3663 % 576 = 207 and 2277 % 384 = 357. The
        // last argument is the key with the top bit set, 0x8000F81F, so even a key of 0 would
        // differ from the plain 0 that BlitPage passes.
        for (int32_t i = 0; i < kSprites; ++i)
            pages.page->Blit((i * 37) % (kWidth - kSpriteWidth), (i * 23) % (kHeight - kSpriteHeight), pages.sprite,
                             {0, 0, kSpriteWidth, kSpriteHeight}, static_cast<int32_t>(0x80000000u | kKey));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(KeyedSprites);

void SdlKeyedSprites(benchmark::State& state)
{
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, kSpriteWidth, kSpriteHeight, 16, SDL_PIXELFORMAT_RGB565);
    auto* pixels = static_cast<uint16_t*>(sprite->pixels);
    for (int32_t y = 0; y < kSpriteHeight; ++y) {
        // The same pattern as in Pages. SDL's pitch is in bytes, so half of it is the row step in
        // 16-bit pixels.
        for (int32_t x = 0; x < kSpriteWidth; ++x)
            pixels[y * sprite->pitch / 2 + x] = (x / 4) % 2 ? kKey : static_cast<uint16_t>(x * 31 + y);
    }
    SDL_SetColorKey(sprite, SDL_TRUE, kKey);
    // Run-length encoding stays off, so SDL tests the key pixel by pixel on the plain surface.
    SDL_SetSurfaceRLE(sprite, 0);
    for (auto _ : state) {
        for (int32_t i = 0; i < kSprites; ++i) {
            // The same positions as in KeyedSprites. SDL writes the clipped rectangle back, so
            // each blit gets a new one.
            SDL_Rect at{(i * 37) % (kWidth - kSpriteWidth), (i * 23) % (kHeight - kSpriteHeight), kSpriteWidth,
                        kSpriteHeight};
            SDL_BlitSurface(sprite, nullptr, page, &at);
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(page);
}
BENCHMARK(SdlKeyedSprites);

}  // namespace

BENCHMARK_MAIN();
