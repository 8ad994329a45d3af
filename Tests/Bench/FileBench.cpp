// Small-item reads through NSysFile's buffer against the C library's stream,
// both over the same 1 MiB file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Sys/NSysFile.h"

namespace {

constexpr uint32_t kFileBytes = 1u << 20;
// 262144 items of 4 bytes cover the file exactly, so a pass ends at its last byte without a short
// read.
constexpr uint32_t kItems = kFileBytes / 4;

// One file for the run, removed at its end.
class BenchFile {
public:
    // The random number in the name keeps two runs at the same time from writing and removing each
    // other's file.
    BenchFile()
        : m_path((std::filesystem::temp_directory_path() /
                  ("FileBench." + std::to_string(std::random_device{}()) + ".bin"))
                     .string())
    {
        std::vector<uint8_t> bytes(kFileBytes);
        for (uint32_t i = 0; i < kFileBytes; ++i)
            bytes[i] = uint8_t(i * 31);
        // A local object, gone when the constructor ends and so before a benchmark can open the
        // path for reading.
        NSysFile file(m_path.c_str(), NSysFile::modeCreate | NSysFile::modeWrite);
        file.Write(bytes.data(), kFileBytes);
    }
    ~BenchFile() { std::filesystem::remove(m_path); }

    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

const BenchFile& File()
{
    // Made on the first call, which both benchmarks make before their timed loops, so writing the
    // file is not measured.
    static const BenchFile file;
    return file;
}

void NSysFileRead4(benchmark::State& state)
{
    NSysFile file(File().Path(), NSysFile::modeRead);
    for (auto _ : state) {
        // Each iteration starts again at the first byte and reads the whole file.
        file.Seek(0, NSysFile::begin);
        uint32_t sum = 0;
        for (uint32_t i = 0; i < kItems; ++i) {
            uint32_t item;
            file.Read(&item, 4);
            sum += item;
        }
        // Using the sum keeps the compiler from dropping the reads; it may wrap, as its value does
        // not matter.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileBytes);
}

// Keeps to the steps of NSysFileRead4, so that the two differ only in the reader.
void StdioFread4(benchmark::State& state)
{
    FILE* stream = std::fopen(File().Path(), "rb");
    for (auto _ : state) {
        std::fseek(stream, 0, SEEK_SET);
        uint32_t sum = 0;
        for (uint32_t i = 0; i < kItems; ++i) {
            uint32_t item;
            if (std::fread(&item, 4, 1, stream) != 1)
                state.SkipWithError("short read");
            sum += item;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileBytes);
    std::fclose(stream);
}

}  // namespace

BENCHMARK(NSysFileRead4)->Unit(benchmark::kMicrosecond);
BENCHMARK(StdioFread4)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
