#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Plat/PlatRect.h"
#include "SamplePark/TypeCatalog.h"
#include "World/IsoObject.h"
#include "World/WorldContainer.h"

// The per-frame draw-list work of a busy area: 400 animated objects, 150 of
// them inside the view, collected in draw order and then corrected. Measured
// against a flat loop that tests the same 150 screen rectangles pairwise.

namespace {

constexpr int32_t kObjects = 400;
constexpr int32_t kInView = 150;
constexpr PlatRect kView{-2000, -2000, 2000, 2000};

struct Area {
    Area()
    {
        WorldContainer::RegisterObjectClass("BenchIsoObject", &IsoObject::s_classRecord);
        AnimationDescription animation{0, IsoFrames::playLoop, 10, 32, 48, {}, false};
        animation.frames.push_back({-16, -40, {{0, 0, 0, 0, 16, 16, 32}, {3, 0, 0, 0, 16, 16, 1}}, false});
        catalog.Add({"bench", "BenchIsoObject", 0, {animation}, {}});
        ObjectTypeHandle* handle = catalog.GetBaseObject("bench");
        for (int32_t i = 0; i < kObjects; ++i) {
            IsoObject* object = world.CreateObject(handle);
            world.AddObject(object);
            // 150 in a 10 x 15 cluster of overlapping objects, the rest far
            // outside the view; array order is not draw order.
            const int32_t n = (i * 7) % kObjects;
            if (n < kInView)
                object->SetPosition((n % 10) * 12, (n / 10) * 12, n % 3);
            else
                object->SetPosition(10000 + n * 20, n, 0);
        }
        handle->Release();
    }

    TypeCatalog catalog;
    WorldContainer world{&catalog};
};

Area& TheArea()
{
    static Area area;
    return area;
}

bool Meet(const PlatRect& a, const PlatRect& b)
{
    return a.right >= b.left && a.bottom >= b.top && b.right >= a.left && b.bottom >= a.top;
}

void DrawOrder(benchmark::State& state)
{
    WorldContainer& world = TheArea().world;
    for (auto _ : state) {
        world.CollectInRect(kView, true);
        world.CorrectDrawOrder();
        benchmark::DoNotOptimize(world.GetDrawHead());
    }
    if (world.GetDrawCount() != kInView)
        state.SkipWithError("the view does not hold 150 objects");
}
BENCHMARK(DrawOrder);

void PairwiseRectangles(benchmark::State& state)
{
    WorldContainer& world = TheArea().world;
    std::vector<PlatRect> rects;
    for (int32_t i = 0; i < world.GetObjectCount(); ++i) {
        if (Meet(world.GetObject(i)->GetScreenRect(), kView))
            rects.push_back(world.GetObject(i)->GetScreenRect());
    }
    for (auto _ : state) {
        int32_t meeting = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j)
                meeting += Meet(rects[i], rects[j]) ? 1 : 0;
        }
        benchmark::DoNotOptimize(meeting);
    }
}
BENCHMARK(PairwiseRectangles);

// Notes each run's time per iteration so the ratio can be told at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double drawOrder = reporter.times["DrawOrder"];
    const double baseline = reporter.times["PairwiseRectangles"];
    if (drawOrder > 0 && baseline > 0)
        std::printf("Draw order / pairwise rectangles: %.2f (target at most 5)\n", drawOrder / baseline);
    benchmark::Shutdown();
    return 0;
}
