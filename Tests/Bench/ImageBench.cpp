/*
 * Builds its sprites from formulas, so it needs no data files, and gives the same pixels to an
 * image drawer and to the SDL blit it is compared with. Sprite565 feeds the run-length and keyed
 * pairs, SpriteArgb the alpha pair, and Spots hands all six benchmarks the same positions. Each
 * benchmark prepares its target and sprite before the timed loop, so setup stays out of the
 * result. The drawers write to a Page, which stays locked for its whole life; the references write
 * to an SdlPage.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageAlphaTE.h"
#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxSurface.h"
#include "SamplePark/SampleRunEncoder.h"
#include "Support/MemSurfaces.h"

// The image drawers against SDL's own blitters doing the same work in the
// same run: one 640 x 480 RGB565 page, a 64 x 96 sprite whose columns 16-47
// are opaque, drawn 100 times per pass. SDL serves only as the reference.

namespace {

constexpr int32_t kPageWidth = 640, kPageHeight = 480;
constexpr int32_t kSpriteWidth = 64, kSpriteHeight = 96;
constexpr int32_t kDraws = 100;
constexpr uint16_t kKey = 0xF81F;

struct Spot {
    int32_t x, y;
};

// A fixed scatter of draws, all inside the page.
std::vector<Spot> Spots()
{
    std::vector<Spot> spots;
    uint32_t seed = 99;
    for (int32_t i = 0; i < kDraws; ++i) {
        // A linear congruential step that wraps at 32 bits, so every run gets the same spots. From
        // 99 the first seed is 1178692198, which gives x = 358 (modulo 576) and y = 150 (bits 12
        // and up, modulo 384).
        seed = seed * 1664525u + 1013904223u;
        spots.push_back(
            {int32_t(seed % (kPageWidth - kSpriteWidth)), int32_t((seed >> 12) % (kPageHeight - kSpriteHeight))});
    }
    return spots;
}

bool Opaque(int32_t x)
{
    return x >= 16 && x < 48;
}

// The sprite's 565 pixels, keyed outside the opaque columns.
std::vector<uint16_t> Sprite565()
{
    std::vector<uint16_t> pixels(kSpriteWidth * kSpriteHeight);
    // 0x0841 is one step of red, two of green and one of blue, so the factor 0 to 31 makes greys
    // up to 0xFFDF without a carry between fields. No grey equals the key, which has full red but
    // no green.
    for (int32_t y = 0; y < kSpriteHeight; ++y)
        for (int32_t x = 0; x < kSpriteWidth; ++x)
            pixels[size_t(y * kSpriteWidth + x)] = Opaque(x) ? uint16_t(0x0841 * ((x + y) & 31)) : kKey;
    return pixels;
}

// Soft edges: alpha rises over the opaque columns' first and last eight.
uint32_t AlphaAt(int32_t x)
{
    if (!Opaque(x))
        return 0;
    // Distance to the nearer end of the opaque columns: column 16 gives 0, column 17 gives 32,
    // column 23 gives 224, and 24 to 39 give 255. Columns 16 and 47 therefore end up fully
    // transparent although Opaque accepts them.
    const int32_t edge = std::min(x - 16, 47 - x);
    return edge >= 8 ? 255 : uint32_t(edge * 32);
}

std::vector<uint32_t> SpriteArgb()
{
    std::vector<uint32_t> pixels(kSpriteWidth * kSpriteHeight);
    // The colour ramp cannot carry into the alpha byte: at x = 63 red is 205, green 158 and blue
    // 111. Transparent pixels keep their colour too.
    for (int32_t y = 0; y < kSpriteHeight; ++y)
        for (int32_t x = 0; x < kSpriteWidth; ++x)
            pixels[size_t(y * kSpriteWidth + x)] = AlphaAt(x) << 24 | uint32_t(0x102030 + x * 0x030201);
    return pixels;
}

class Page {
public:
    Page() : m_page(m_surfaces.Make(kPageWidth, kPageHeight, NGfxPixelFormat::kRgb565))
    {
        if (!m_page->Lock())
            std::abort();
    }
    ~Page() { m_page->Unlock(); }
    NGfxSurface* Get() { return m_page.get(); }

private:
    // Must stay declared before m_page, which is made from it in the initialiser list; members are
    // built in this order and destroyed in reverse.
    MemSurfaces m_surfaces;
    MemSurfaces::Surface m_page;
};

NGfxImageDesc RawDesc(uint32_t formatId)
{
    NGfxImageDesc desc;
    desc.width = kSpriteWidth;
    desc.height = kSpriteHeight;
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRaw;
    return desc;
}

void BM_RunImageDraw(benchmark::State& state)
{
    Page page;
    const std::vector<uint16_t> pixels = Sprite565();
    // The pitch is in bytes, 128 for 64 pixels of two bytes. The image belongs to this function,
    // which deletes it after the loop.
    NGfxImageTE* sprite = SampleRunEncoder::MakeImage(reinterpret_cast<const uint8_t*>(pixels.data()), kSpriteWidth,
                                                      kSpriteHeight, kSpriteWidth * 2, NGfxPixelFormat::kRgb565, kKey);
    const std::vector<Spot> spots = Spots();
    for (auto _ : state)
        for (const Spot& s : spots)
            sprite->Draw(page.Get(), s.x, s.y, -1, -1, 0, 0, 0, 0);
    delete sprite;
}

void BM_KeyedImageDraw(benchmark::State& state)
{
    Page page;
    std::vector<uint16_t> pixels = Sprite565();
    NGfxImage sprite;
    sprite.Create(RawDesc(NGfxPixelFormat::kRgb565), reinterpret_cast<uint8_t*>(pixels.data()), false, nullptr, false);
    const std::vector<Spot> spots = Spots();
    // The key goes in with each draw, not at creation.
    for (auto _ : state)
        for (const Spot& s : spots)
            sprite.Draw(page.Get(), s.x, s.y, -1, -1, 0, 0, NGfxImage::kColorKey, kKey);
}

void BM_AlphaImageDraw(benchmark::State& state)
{
    Page page;
    std::vector<uint32_t> pixels = SpriteArgb();
    NGfxImageAlphaTE sprite;
    sprite.Create(RawDesc(NGfxPixelFormat::kArgb32), nullptr, true, nullptr, false);
    // Copies all 24576 bytes in one block, so the image's rows must follow each other without
    // padding.
    std::memcpy(sprite.GetPixels(), pixels.data(), pixels.size() * 4);
    // Compression works on the 32-bit pixels, before the conversion to the page's format.
    // SkipWithError does not leave the function, but it makes the timed loop below run zero times.
    if (!sprite.Compress())
        state.SkipWithError("the sprite does not compress");
    if (!sprite.ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr))
        state.SkipWithError("the sprite does not convert");
    const std::vector<Spot> spots = Spots();
    for (auto _ : state)
        for (const Spot& s : spots)
            sprite.Draw(page.Get(), s.x, s.y, -1, -1, 0, 0, 0, 0);
}

// SDL's references.
struct SdlPage {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, kPageHeight, 16, SDL_PIXELFORMAT_RGB565);
    ~SdlPage() { SDL_FreeSurface(page); }
};

void SdlKeyed(benchmark::State& state, bool runLength)
{
    SdlPage page;
    std::vector<uint16_t> pixels = Sprite565();
    // SDL uses these pixels in place and does not copy them, so the vector has to outlive the
    // surface.
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSpriteWidth, kSpriteHeight, 16,
                                                             kSpriteWidth * 2, SDL_PIXELFORMAT_RGB565);
    SDL_SetColorKey(sprite, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(sprite, runLength ? 1 : 0);
    const std::vector<Spot> spots = Spots();
    for (auto _ : state)
        for (const Spot& s : spots) {
            // Built anew for each blit because SDL writes the clipped rectangle back into it.
            SDL_Rect to{s.x, s.y, kSpriteWidth, kSpriteHeight};
            SDL_BlitSurface(sprite, nullptr, page.page, &to);
        }
    SDL_FreeSurface(sprite);
}

void BM_SdlRunLengthKeyedBlit(benchmark::State& state)
{
    SdlKeyed(state, true);
}
void BM_SdlKeyedBlit(benchmark::State& state)
{
    SdlKeyed(state, false);
}

void BM_SdlAlphaBlit(benchmark::State& state)
{
    SdlPage page;
    std::vector<uint32_t> pixels = SpriteArgb();
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSpriteWidth, kSpriteHeight, 32,
                                                             kSpriteWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    // The source stays 32-bit here, so each blit blends and converts to 565, while
    // BM_AlphaImageDraw converts its sprite once, before timing.
    SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
    const std::vector<Spot> spots = Spots();
    for (auto _ : state)
        for (const Spot& s : spots) {
            SDL_Rect to{s.x, s.y, kSpriteWidth, kSpriteHeight};
            SDL_BlitSurface(sprite, nullptr, page.page, &to);
        }
    SDL_FreeSurface(sprite);
}

}  // namespace

// Registered in pairs, each drawer followed by its reference, so that the two results stand next
// to each other in the report.
BENCHMARK(BM_RunImageDraw);
BENCHMARK(BM_SdlRunLengthKeyedBlit);
BENCHMARK(BM_KeyedImageDraw);
BENCHMARK(BM_SdlKeyedBlit);
BENCHMARK(BM_AlphaImageDraw);
BENCHMARK(BM_SdlAlphaBlit);

BENCHMARK_MAIN();
