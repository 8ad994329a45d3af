#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Base/ImageRLE16.h"
#include "Gfx/NGfxSurface.h"
#include "Support/MemSurfaces.h"
#include "Support/SpriteImages.h"

// The game's sprites through the loaded blitter module against SDL's
// run-length colour-keyed blit in the same run: one 640 x 480 RGB565 page, a
// 64 x 96 sprite whose columns 16-47 are opaque, drawn 100 times per pass.
// SDL serves only as the reference. Mirrored, half size and the shadow are
// reported beside them.

namespace {

constexpr int32_t kPageWidth = 640, kPageHeight = 480;
constexpr int32_t kSpriteWidth = 64, kSpriteHeight = 96;
constexpr int32_t kDraws = 100;
constexpr uint16_t kKey = 0xF81F;

struct Spot {
    int32_t x, y;
};

std::vector<Spot> Spots()
{
    std::vector<Spot> spots;
    uint32_t seed = 99;
    for (int32_t i = 0; i < kDraws; ++i) {
        seed = seed * 1664525u + 1013904223u;
        spots.push_back(
            {int32_t(seed % (kPageWidth - kSpriteWidth)), int32_t((seed >> 12) % (kPageHeight - kSpriteHeight))});
    }
    return spots;
}

std::vector<uint16_t> Sprite565(uint16_t transparent)
{
    std::vector<uint16_t> pixels(kSpriteWidth * kSpriteHeight);
    for (int32_t y = 0; y < kSpriteHeight; ++y)
        for (int32_t x = 0; x < kSpriteWidth; ++x)
            pixels[size_t(y * kSpriteWidth + x)] =
                x >= 16 && x < 48 ? uint16_t(0x0841 * (((x + y) & 31) | 1)) : transparent;
    return pixels;
}

void SpriteDraw(benchmark::State& state, uint32_t flags)
{
    if (!ImageRLE16::Blitters().IsLoaded() && !ImageRLE16::LoadBlitters(IMAGE_RLE16_PATH)) {
        state.SkipWithError("the blitter module did not load");
        return;
    }
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(kPageWidth, kPageHeight, NGfxPixelFormat::kRgb565);
    if (!page->Lock())
        std::abort();
    ImageRLE16 sprite;
    if (!MakeSprite(sprite, Sprite565(0), {kSpriteWidth, kSpriteHeight, NGfxPixelFormat::kRgb565})) {
        state.SkipWithError("no sprite");
        return;
    }
    const std::vector<Spot> spots = Spots();
    for (auto _ : state)
        for (const Spot& s : spots)
            sprite.Draw(page.get(), s.x, s.y, -1, -1, 0, 0, flags, 0);
    page->Unlock();
}

void BM_SpriteDraw(benchmark::State& state)
{
    SpriteDraw(state, 0);
}
void BM_SpriteMirrored(benchmark::State& state)
{
    SpriteDraw(state, ImageRLE16::kMirror);
}
void BM_SpriteHalfSize(benchmark::State& state)
{
    SpriteDraw(state, ImageRLE16::kHalf);
}
void BM_SpriteShadow(benchmark::State& state)
{
    SpriteDraw(state, ImageRLE16::kShear | (3u << 16));
}

void BM_SdlRunLengthKeyedBlit(benchmark::State& state)
{
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, kPageHeight, 16, SDL_PIXELFORMAT_RGB565);
    std::vector<uint16_t> pixels = Sprite565(kKey);
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSpriteWidth, kSpriteHeight, 16,
                                                             kSpriteWidth * 2, SDL_PIXELFORMAT_RGB565);
    SDL_SetColorKey(sprite, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(sprite, 1);
    const std::vector<Spot> spots = Spots();
    for (auto _ : state)
        for (const Spot& s : spots) {
            SDL_Rect to{s.x, s.y, kSpriteWidth, kSpriteHeight};
            SDL_BlitSurface(sprite, nullptr, page, &to);
        }
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(page);
}

}  // namespace

BENCHMARK(BM_SpriteDraw);
BENCHMARK(BM_SdlRunLengthKeyedBlit);
BENCHMARK(BM_SpriteMirrored);
BENCHMARK(BM_SpriteHalfSize);
BENCHMARK(BM_SpriteShadow);

BENCHMARK_MAIN();
