#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "Plat/PlatLittleEndian.h"
#include "Plat/PlatSoundImage.h"
#include "Plat/PlatWavInfo.h"
#include "SamplePark/SampleWave.h"

namespace {

// Records the largest block SDL asks for while it lives, and refuses any
// beyond kRefused rather than take it.
class SdlLargestAllocation {
public:
    static constexpr size_t kRefused = size_t{64} << 20;

    SdlLargestAllocation()
    {
        SDL_GetMemoryFunctions(&s_malloc, &s_calloc, &s_realloc, &s_free);
        s_largest = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, s_free);
    }
    ~SdlLargestAllocation() { SDL_SetMemoryFunctions(s_malloc, s_calloc, s_realloc, s_free); }

    size_t Largest() const { return s_largest; }

private:
    static bool Allowed(size_t size)
    {
        size_t seen = s_largest;
        while (size > seen && !s_largest.compare_exchange_weak(seen, size)) {
        }
        return size <= kRefused;
    }
    static void* Malloc(size_t size) { return Allowed(size) ? s_malloc(size) : nullptr; }
    static void* Calloc(size_t count, size_t size) { return Allowed(count * size) ? s_calloc(count, size) : nullptr; }
    static void* Realloc(void* p, size_t size) { return Allowed(size) ? s_realloc(p, size) : nullptr; }

    static inline SDL_malloc_func s_malloc = nullptr;
    static inline SDL_calloc_func s_calloc = nullptr;
    static inline SDL_realloc_func s_realloc = nullptr;
    static inline SDL_free_func s_free = nullptr;
    static inline std::atomic<size_t> s_largest = 0;
};

// A data chunk that claims gigabytes in a small image: SDL's loader would
// allocate the claim before reading. The image decodes what it holds, as
// the same file with its true length does. SDL also loads a file that lacks
// its "RIFF <size>" and starts with "WAVE".
TEST(PlatSoundImage, ADataChunkLongerThanTheImageDecodesWhatIsThere)
{
    constexpr int32_t kRate = 11025;
    const std::vector<int16_t> tone = SampleWave::Tone(440, 30, kRate);
    std::vector<uint8_t> junkFirst = SampleWave::Pcm(tone, 1, kRate, 8);
    const std::vector<uint8_t> junk = {'J', 'U', 'N', 'K', 3, 0, 0, 0, 1, 2, 3, 0};
    junkFirst.insert(junkFirst.begin() + 12, junk.begin(), junk.end());
    PlatLittleEndian::StoreU32(junkFirst.data() + 4, static_cast<uint32_t>(junkFirst.size() - 8));
    struct Row {
        const char* what;
        std::vector<uint8_t> wav;
        uint32_t claim;
        size_t headerDropped = 0;
    };
    for (const Row& row : {Row{"PCM", SampleWave::Pcm(tone, 1, kRate), 0xCCCCCCCC},
                           Row{"IMA ADPCM", SampleWave::ImaAdpcm(tone, 2, kRate, 256), 0xFFFFFFFF},
                           Row{"after an odd chunk", junkFirst, 0x80000000},
                           Row{"without its RIFF header", SampleWave::Pcm(tone, 1, kRate), 0xF0000000, 8}}) {
        const std::optional<PlatWavInfo> info = PlatWavInfo::Read(row.wav);
        ASSERT_TRUE(info) << row.what;
        const std::vector<uint8_t> wav(row.wav.begin() + static_cast<std::ptrdiff_t>(row.headerDropped), row.wav.end());
        const auto whole = PlatSoundImage::Decode(wav, kRate, 1);
        ASSERT_NE(whole, nullptr) << row.what;
        std::vector<uint8_t> lying = wav;
        PlatLittleEndian::StoreU32(lying.data() + info->dataOffset - row.headerDropped - 4, row.claim);

        SdlLargestAllocation allocations;
        const auto image = PlatSoundImage::Decode(lying, kRate, 1);
        EXPECT_LE(allocations.Largest(), 16 * lying.size()) << row.what;
        ASSERT_NE(image, nullptr) << row.what;
        EXPECT_EQ(image->Samples(), whole->Samples()) << row.what;
    }
}

}  // namespace
