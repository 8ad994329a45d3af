/*
 * Shows what an animation element adds to the cost of drawing its picture. Both benchmarks build
 * their own page, image and list of positions from the same helpers, so they paint the same pixels
 * in the same places. What differs is the element's Update and its way to the image, plus the step
 * of the clock.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxSurface.h"
#include "SamplePark/SampleRunEncoder.h"
#include "Support/FakeClock.h"
#include "Support/MemSurfaces.h"
#include "Sys/NSysRef.h"

// An animation element's Update and Draw against drawing its frame image
// directly, in the same run: a 64 x 96 keyed run-length frame drawn 100
// times per pass into a 640 x 480 RGB565 page, the clock moving one frame
// period between updates.

namespace {

constexpr int32_t kPageWidth = 640, kPageHeight = 480;
constexpr int32_t kWidth = 64, kHeight = 96;
constexpr int32_t kDraws = 100;
constexpr uint16_t kKey = 0xF81F;

struct Spot {
    int32_t x, y;
};

std::vector<Spot> Spots()
{
    std::vector<Spot> spots;
    // The fixed seed gives both benchmarks the same positions; the unsigned product wraps by
    // design.
    uint32_t seed = 7;
    for (int32_t i = 0; i < kDraws; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // x stays below 576 and y below 384, so the 64 x 96 frame is never clipped. The shift
        // takes y from higher bits, as the low bits of such a generator repeat after short
        // periods.
        spots.push_back({int32_t(seed % (kPageWidth - kWidth)), int32_t((seed >> 12) % (kPageHeight - kHeight))});
    }
    return spots;
}

NSysRef<NGfxImageTE> Frame()
{
    // Columns 16 to 47 are opaque and the rest hold the key, so half of each row is skipped. The
    // opaque values are multiples of 0x0841 up to 0xFFDF, none of which equals the key 0xF81F.
    std::vector<uint16_t> pixels(size_t(kWidth * kHeight));
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            pixels[size_t(y * kWidth + x)] = x >= 16 && x < 48 ? uint16_t(0x0841 * ((x + y) & 31)) : kKey;
    return NSysRef<NGfxImageTE>(SampleRunEncoder::MakeImage(reinterpret_cast<const uint8_t*>(pixels.data()), kWidth,
                                                            kHeight, kWidth * 2, NGfxPixelFormat::kRgb565, kKey));
}

struct Page {
    MemSurfaces surfaces;
    // Must follow surfaces, which makes it; members are destroyed in reverse, so the page goes
    // first.
    MemSurfaces::Surface page = surfaces.Make(kPageWidth, kPageHeight, NGfxPixelFormat::kRgb565);
    Page()
    {
        if (!page->Lock())
            std::abort();
    }
    ~Page() { page->Unlock(); }
};

void BM_FrameImageDraw(benchmark::State& state)
{
    Page page;
    NSysRef<NGfxImageTE> frame = Frame();
    const std::vector<Spot> spots = Spots();
    for (auto _ : state)
        for (const Spot& s : spots)
            frame->Draw(page.page.get(), s.x, s.y, -1, -1, 0, 0, 0, 0);
}

void BM_AnimationElementUpdateDraw(benchmark::State& state)
{
    Page page;
    NSysRef<NGfxImageTE> frame = Frame();
    NSysRef<NGfxAnimation> animation(new NGfxAnimation);
    animation->SetRate(10);
    animation->SetPlayMode(NGfxAnimation::kLoop);
    animation->SetFrameCount(4);
    animation->AddLayer(0, -1);
    const int32_t index = animation->AddImage("frame", -1);
    animation->GetImageRef(index)->SetImage(frame.Get());
    // All four frames name the one image, so the pixel work is that of the direct draw whichever
    // frame is current.
    for (int32_t i = 0; i < 4; ++i)
        NGfxAnimFrame{int16_t(index), 0, 0, 0}.Store(animation->GetFrame(0, i));
    FakeClock clock(1000);
    NSysRef<NGfxElementAnimation> element(new NGfxElementAnimation);
    element->SetAnimation(animation.Get());
    element->Start(0);
    const std::vector<Spot> spots = Spots();
    for (auto _ : state) {
        for (const Spot& s : spots) {
            // At rate 10 a frame lasts 100, so each Update has a frame change to handle.
            clock.Advance(100);
            benchmark::DoNotOptimize(element->Update(nullptr));
            element->Draw(page.page.get(), s.x, s.y, nullptr);
        }
    }
}

}  // namespace

BENCHMARK(BM_FrameImageDraw);
BENCHMARK(BM_AnimationElementUpdateDraw);
BENCHMARK_MAIN();
