// One second of 16 voices through the mixer at 44.1 kHz stereo 16-bit: 12
// memory images and 4 IMA ADPCM streams, all 22050 Hz mono. Counters:
// realtime, the share of a second that mixing a second takes (at most 0.01
// is the goal), and vsSdlMix, its ratio to SDL_MixAudioFormat adding 16
// buffers that are ready in the output format (what conversion costs).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <vector>

#include "Plat/PlatMixer.h"
#include "Plat/PlatNullAudioOutput.h"
#include "Plat/PlatSoundImage.h"
#include "Plat/PlatWavInfo.h"
#include "SamplePark/SampleWave.h"

namespace {

constexpr int32_t kOutRate = 44100;
constexpr int32_t kSourceRate = 22050;
// Frames rendered per step; a stereo piece holds 2048 samples, or 4096 bytes.
constexpr int32_t kPiece = 1024;
constexpr int32_t kImages = 12;
constexpr int32_t kStreams = 4;

// A stream voice fed in a loop from its ADPCM data as buffers free.
struct Feeder {
    PlatMixer* mixer = nullptr;
    int32_t voice = 0;
    const std::vector<uint8_t>* data = nullptr;
    uint32_t at = 0;
    int32_t bufferSize = 0;

    void Refill()
    {
        // A negative index means that no buffer is free, and the call then changes nothing.
        int32_t index = mixer->BufferReady(voice);
        if (index < 0)
            return;
        uint32_t size = static_cast<uint32_t>(bufferSize);
        // When less than a full buffer is left, feeding restarts at the beginning and the tail is
        // dropped, so each load has the full size. The data must hold at least one buffer for this
        // to stay in range.
        if (at + size > data->size())
            at = 0;
        mixer->LoadBuffer(voice, index, data->data() + at, size);
        at += size;
    }
};

void BM_MixOneSecond(benchmark::State& state)
{
    SDL_Init(SDL_INIT_AUDIO);
    PlatAudioFormat format{kOutRate, 16, 2};
    PlatMixer mixer(format, kImages + kStreams);
    PlatNullAudioOutput output;
    output.Open(format, 0, &mixer);

    // Images take voices 0 to 11 and streams 12 to 15, which fills the mixer's 16 voices. Each
    // image gets its own tone and pan.
    for (int32_t v = 0; v < kImages; ++v) {
        auto wav = SampleWave::Pcm(SampleWave::Tone(200 + 50 * v, 700, kSourceRate), 1, kSourceRate);
        mixer.InitMemory(v, PlatSoundImage::Decode(wav, kOutRate, 2));
        mixer.SetLoopCount(v, 0);
        mixer.SetVolume(v, 40);
        mixer.SetPan(v, v * 10);
        mixer.Start(v);
    }
    std::vector<uint8_t> adpcm;
    {
        auto wav = SampleWave::ImaAdpcm(SampleWave::Tone(330, 3000, kSourceRate), 1, kSourceRate, 512);
        auto info = PlatWavInfo::Read(wav);
        // Only the sample data is kept, without the WAV header, because the feeders hand it to the
        // mixer as raw stream bytes.
        adpcm.assign(wav.begin() + info->dataOffset, wav.begin() + info->dataOffset + info->dataLength);
    }
    // Sized once and never grown: the handlers below keep pointers to its elements, which a
    // reallocation would leave dangling.
    std::vector<Feeder> feeders(kStreams);
    for (int32_t s = 0; s < kStreams; ++s) {
        int32_t voice = kImages + s;
        PlatStreamFormat stream{PlatStreamFormat::kAdpcm, kSourceRate, 512, static_cast<uint32_t>(adpcm.size())};
        mixer.InitStream(voice, stream);
        mixer.SetVolume(voice, 40);
        feeders[static_cast<size_t>(s)] = {&mixer, voice, &adpcm, 0, PlatMixer::MinimumBufferSize(stream)};
        Feeder* feeder = &feeders[static_cast<size_t>(s)];
        mixer.SetHandler(voice, [feeder](PlatMixerEvent event, uint32_t) {
            if (event == PlatMixerEvent::endOfBuffer)
                feeder->Refill();
        });
        // Two calls fill up to two buffers before the start, so one can play while the other is
        // refilled on its end event.
        feeder->Refill();
        feeder->Refill();
    }

    // Samples run from -2000 to 1999, so 16 buffers sum to between -32000 and 31984 and SDL never
    // has to clip. The subtraction is unsigned and wraps, but the cast brings it back: i = 0 gives
    // -2000, and i = 1 in buffer 0 gives -1997.
    std::vector<std::vector<int16_t>> ready(16, std::vector<int16_t>(kPiece * 2));
    for (size_t b = 0; b < ready.size(); ++b)
        for (size_t i = 0; i < ready[b].size(); ++i)
            ready[b][i] = static_cast<int16_t>((i * (b + 3)) % 4000 - 2000);
    std::vector<int16_t> sdlOut(kPiece * 2);

    double mixSeconds = 0;
    double sdlSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Takes 44 steps, 45056 frames, since the last piece is not shortened. The SDL loop takes
        // the same steps, so the ratio compares equal lengths. Service is timed as part of the
        // mixing.
        for (int32_t done = 0; done < kOutRate; done += kPiece) {
            benchmark::DoNotOptimize(output.Render(kPiece).data());
            mixer.Service();
        }
        auto middle = std::chrono::steady_clock::now();
        for (int32_t done = 0; done < kOutRate; done += kPiece) {
            // SDL_MixAudioFormat adds to what the destination holds, so each piece has to start
            // from silence.
            std::fill(sdlOut.begin(), sdlOut.end(), 0);
            for (const auto& buffer : ready)
                SDL_MixAudioFormat(reinterpret_cast<Uint8*>(sdlOut.data()),
                                   reinterpret_cast<const Uint8*>(buffer.data()), AUDIO_S16SYS,
                                   static_cast<Uint32>(buffer.size() * 2), SDL_MIX_MAXVOLUME);
            benchmark::DoNotOptimize(sdlOut.data());
        }
        auto end = std::chrono::steady_clock::now();
        mixSeconds += std::chrono::duration<double>(middle - start).count();
        sdlSeconds += std::chrono::duration<double>(end - middle).count();
    }
    double iterations = static_cast<double>(state.iterations());
    // The benchmark's own time covers both halves of the loop, so the mixer's cost has to be read
    // from these counters. For example, 0.8 seconds of mixing over 100 iterations gives a realtime
    // of 0.008.
    state.counters["realtime"] = mixSeconds / iterations;
    state.counters["vsSdlMix"] = sdlSeconds > 0 ? mixSeconds / sdlSeconds : 0;
    // The output is closed while the mixer it was opened with still exists.
    output.Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
