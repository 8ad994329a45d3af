#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "Rules/World.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/TestMachine.h"
#include "World/FloorObject.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kObjects = 1000;
constexpr int32_t kAnimated = 50;
constexpr PlatRect kEverything{-100000, -100000, 100000, 100000};

// An area of 1,000 objects: half of them floors, the rest boxes, and 50
// animated boxes heaped where they overlap.
class Area {
public:
    Area()
    {
        World::RegisterObjectClasses();
        AnimationDescription animation;
        animation.width = 64;
        animation.height = 64;
        animation.frames.push_back({-32, -48, {IsoBox{0, 0, 0, 0, 24, 24, 40}}});
        catalog.Add({"animated", "ClassTypeAnimatedObject", 0, {animation}, {}});
        m.world->SetTypeSource(&catalog);
        // A fixed scatter, so that the order to sort is not the list's.
        uint32_t seed = 12345;
        for (int32_t i = 0; i < kObjects - kAnimated; ++i) {
            seed = seed * 1664525u + 1013904223u;
            RufkinObject* object = i % 2 ? new RufkinObject : new FloorObject;
            m.world->AddObject(object);
            object->SetSize(16, 16, i % 2 ? 32 : 0);
            object->SetPosition(static_cast<int32_t>(seed % 2000), static_cast<int32_t>((seed >> 11) % 2000), 0);
        }
        ObjectTypeHandle* handle = catalog.GetBaseObject("animated");
        for (int32_t i = 0; i < kAnimated; ++i) {
            IsoObject* object = m.world->CreateObject(handle);
            m.world->AddObject(object);
            object->SetPosition(500 + (i % 7) * 9, 500 + (i % 5) * 11, (i % 3) * 8);
        }
        handle->Release();
    }

    TypeCatalog catalog;
    TestMachine m;
};

void BothDrawPasses(benchmark::State& state)
{
    Area area;
    World& world = *area.m.world;
    for (auto _ : state) {
        for (const bool floors : {true, false}) {
            benchmark::DoNotOptimize(world.CollectVisible(kEverything, true, floors));
            world.FixDrawOrder();
        }
    }
}
BENCHMARK(BothDrawPasses);

// The reference: one stable sort of the same 1,000 keys.
void StableSortOfTheKeys(benchmark::State& state)
{
    Area area;
    World& world = *area.m.world;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> keys;
    for (int32_t i = 0; i < world.GetObjectCount(); ++i) {
        const IsoObject* object = world.GetObject(i);
        const IsoBox& box = object->GetBox();
        keys.emplace_back(box.y + object->GetY(), box.x + object->GetX(), box.z + object->GetZ());
    }
    for (auto _ : state) {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(StableSortOfTheKeys);

}  // namespace

BENCHMARK_MAIN();
