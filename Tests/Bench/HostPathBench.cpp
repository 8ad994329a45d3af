// Resolving a Windows-form name whose case differs from the disk (warm listing
// cache) against one stat of the exact host spelling. Target: at most 3x.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "Plat/PlatDriveTable.h"
#include "Plat/PlatHostPath.h"

namespace {

namespace fs = std::filesystem;

// A data tree in a fresh temporary folder, mapped as drive D, removed at exit.
struct Tree {
    std::string root;
    std::string exactFile;

    Tree()
    {
        std::string pattern = (fs::temp_directory_path() / "rufkin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        fs::create_directories(root + "/Data/Levels");
        for (int i = 0; i < 40; ++i)
            std::ofstream(root + "/Data/Levels/Park" + std::to_string(i) + ".lvl") << "park";
        exactFile = root + "/Data/Levels/Park17.lvl";
        PlatDriveTable::Map('D', root);
    }

    ~Tree()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

Tree& TheTree()
{
    static Tree tree;
    return tree;
}

void BM_StatExactSpelling(benchmark::State& state)
{
    const std::string& path = TheTree().exactFile;
    struct stat info;
    for (auto _ : state)
        benchmark::DoNotOptimize(stat(path.c_str(), &info));
}
BENCHMARK(BM_StatExactSpelling);

void BM_ResolveMixedCaseWarm(benchmark::State& state)
{
    const char* name = "D:\\DATA\\LEVELS\\PARK17.LVL";
    std::string hostPath;
    if (PlatHostPath::Resolve(name, hostPath) != 0 || hostPath != TheTree().exactFile) {
        state.SkipWithError("the name did not resolve");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PlatHostPath::Resolve(name, hostPath));
}
BENCHMARK(BM_ResolveMixedCaseWarm);

}  // namespace

BENCHMARK_MAIN();
