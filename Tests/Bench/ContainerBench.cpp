/*
 * Times the engine's map and array against std::unordered_map and std::vector on the same work, so
 * that each pair can be compared within one run. The lookup pair fills its map before timing and
 * then finds 64 names in it, one after another. The append pair grows a new container to 10000
 * pointers in each iteration. Item counts are reported, which gives a rate per lookup or append.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Sys/NSysArray.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysString.h"

namespace {

constexpr int kNames = 64;
constexpr int kAdds = 10000;

// Registry-like names: a shared prefix and a varying tail.
std::vector<std::string> Names()
{
    // The 64 tails all differ, because 101 is prime and i stays below it: i = 3 gives 111 % 101 =
    // 10.
    std::vector<std::string> names;
    for (int i = 0; i < kNames; ++i)
        names.push_back("GuiElementType" + std::to_string(i * 37 % 101));
    return names;
}

void NSysMapLookup(benchmark::State& state)
{
    std::vector<NSysString> names;
    NSysMap<NSysString, void*> map;
    for (const std::string& name : Names()) {
        names.emplace_back(name.c_str());
        map[names.back()] = &map;
    }
    void* value = nullptr;
    for (auto _ : state) {
        for (const NSysString& name : names) {
            map.Lookup(name, value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(NSysMapLookup);

void StdUnorderedMapLookup(benchmark::State& state)
{
    std::vector<std::string> names = Names();
    std::unordered_map<std::string, void*> map;
    for (const std::string& name : names)
        map[name] = &map;
    for (auto _ : state) {
        for (const std::string& name : names) {
            // Each name was inserted above, so find never returns end() and it->second may be read
            // unchecked.
            auto it = map.find(name);
            benchmark::DoNotOptimize(it->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(StdUnorderedMapLookup);

void NSysArrayAdd(benchmark::State& state)
{
    for (auto _ : state) {
        // Made inside the timed loop, so growth from empty and the final freeing count too.
        NSysArray<void*> array;
        for (int i = 0; i < kAdds; ++i)
            array.Add(&array);
        benchmark::DoNotOptimize(array.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kAdds);
}
BENCHMARK(NSysArrayAdd);

void StdVectorPushBack(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<void*> vector;
        for (int i = 0; i < kAdds; ++i)
            vector.push_back(&vector);
        benchmark::DoNotOptimize(vector.data());
    }
    state.SetItemsProcessed(state.iterations() * kAdds);
}
BENCHMARK(StdVectorPushBack);

}  // namespace

BENCHMARK_MAIN();
