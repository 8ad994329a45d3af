// PathFinder::Search on a 128 x 128 walk grid with a 1 x 1 footprint, against
// an 8-neighbour breadth-first flood of the same grid from the same start,
// timed in the same iterations; the counter "ratio" is search time over flood
// time. For scale, the largest search once more in the literal form with
// linear lists.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "Support/LinearPathFinder.h"
#include "World/PathFinder.h"
#include "World/PathPointList.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kSize = 128;

struct Scene {
    WalkGrid grid;
    int32_t startX;
    int32_t startY;
    int32_t goalX;
    int32_t goalY;
};

void BuildOpen(Scene& scene)
{
    scene.grid.Build(nullptr, 0, 0, (kSize - 1) * WalkGrid::kTileSize, (kSize - 1) * WalkGrid::kTileSize);
}

// Open ground, the goal 100 tiles away.
void OpenGround(Scene& scene)
{
    BuildOpen(scene);
    scene.startX = 14;
    scene.startY = 64;
    scene.goalX = 114;
    scene.goalY = 64;
}

// Open ground, the goal 3 tiles away inside a ring of wall: only the stall
// rules end the search.
void WalledGoal(Scene& scene)
{
    BuildOpen(scene);
    scene.startX = 64;
    scene.startY = 64;
    scene.goalX = 67;
    scene.goalY = 64;
    for (int32_t y = 63; y <= 65; ++y) {
        for (int32_t x = 66; x <= 68; ++x) {
            if (x != scene.goalX || y != scene.goalY)
                scene.grid.AddBits(x, y, WalkGrid::kBlockAlways);
        }
    }
}

// A comb: a corridor along the top, dead-end pockets 125 tiles deep below it
// in every other column, the last one leading to the goal in the far corner.
// Each pocket brings the search a little nearer the goal before it turns
// back, so the best estimate keeps improving and the stall rules never cut
// the search: it reaches nearly every free tile of the grid.
void Comb(Scene& scene)
{
    constexpr int32_t kDepth = 125;
    BuildOpen(scene);
    for (int32_t x = 1; x < kSize; x += 2) {
        for (int32_t y = 1; y <= kDepth; ++y)
            scene.grid.AddBits(x, y, WalkGrid::kBlockAlways);
    }
    for (int32_t x = 0; x < kSize - 2; ++x)
        scene.grid.AddBits(x, kDepth + 1, WalkGrid::kBlockAlways);
    scene.grid.AddBits(kSize - 1, kDepth + 1, WalkGrid::kBlockAlways);
    scene.startX = 0;
    scene.startY = 0;
    scene.goalX = kSize - 1;
    scene.goalY = kSize - 1;
}

// Breadth-first over eight neighbours: the tiles reached.
int32_t Flood(const Scene& scene, std::vector<uint8_t>& seen, std::deque<std::pair<int32_t, int32_t>>& queue)
{
    seen.assign(size_t(kSize) * kSize, 0);
    queue.clear();
    queue.emplace_back(scene.startX, scene.startY);
    seen[size_t(scene.startY) * kSize + scene.startX] = 1;
    int32_t reached = 0;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        ++reached;
        for (const PathFinder::Step& step : PathFinder::kSteps) {
            const int32_t nx = x + step.dx;
            const int32_t ny = y + step.dy;
            if (scene.grid.IsBlocked(nx, ny))
                continue;
            uint8_t& mark = seen[size_t(ny) * kSize + nx];
            if (!mark) {
                mark = 1;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return reached;
}

template <typename Search>
void Time(benchmark::State& state, void (*build)(Scene&), Search search)
{
    Scene scene;
    build(scene);
    PathPointList path;
    std::vector<uint8_t> seen;
    std::deque<std::pair<int32_t, int32_t>> queue;
    double searchSeconds = 0;
    double floodSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(search(scene, path));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Flood(scene, seen, queue));
        const auto t2 = std::chrono::steady_clock::now();
        const double search = std::chrono::duration<double>(t1 - t0).count();
        searchSeconds += search;
        floodSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(search);
    }
    state.counters["ratio"] = searchSeconds / floodSeconds;
    state.counters["points"] = path.GetCount();
    state.counters["flooded"] = Flood(scene, seen, queue);
}

bool Search(const Scene& scene, PathPointList& path)
{
    PathFinder& finder = PathFinder::Get();
    finder.Setup({}, "Bench", scene.startX, scene.startY, scene.goalX, scene.goalY, &scene.grid);
    return finder.Search(path, nullptr, nullptr);
}

bool LinearSearch(const Scene& scene, PathPointList& path)
{
    LinearPathFinder finder({}, "Bench", scene.startX, scene.startY, scene.goalX, scene.goalY, scene.grid);
    return finder.Search(path, nullptr, nullptr);
}

void Run(benchmark::State& state, void (*build)(Scene&))
{
    Time(state, build, Search);
}

void OpenGroundSearch(benchmark::State& state)
{
    Run(state, OpenGround);
}

void WalledGoalSearch(benchmark::State& state)
{
    Run(state, WalledGoal);
}

void CombSearch(benchmark::State& state)
{
    Run(state, Comb);
}

void CombLinearSearch(benchmark::State& state)
{
    Time(state, Comb, LinearSearch);
}

}  // namespace

BENCHMARK(OpenGroundSearch)->UseManualTime();
BENCHMARK(WalledGoalSearch)->UseManualTime();
BENCHMARK(CombSearch)->UseManualTime();
BENCHMARK(CombLinearSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
