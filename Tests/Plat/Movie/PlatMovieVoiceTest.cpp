#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Plat/PlatFFmpegMovie.h"
#include "Plat/PlatMixer.h"
#include "Plat/PlatMovieVoice.h"
#include "Plat/PlatNullAudioOutput.h"
#include "Plat/PlatSoundImage.h"
#include "SamplePark/SampleMovie.h"
#include "SamplePark/SampleWave.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace {

constexpr int32_t kRate = 22050;
// The game's sound: a steady level, so that whatever moves around it is the film's.
constexpr int16_t kGameLevel = 1000;
// Frames of output a 20 ms step of the engine clock plays.
constexpr int32_t kStepFrames = kRate / 50;

// The game's mixer on an output the test pulls, its voice 0 playing the
// game's sound endlessly and voice 1 lent to films. No SDL device can open:
// a film's sound has only the mixer to play on.
class FilmOnTheGameMixer : public ::testing::Test {
protected:
    FilmOnTheGameMixer()
    {
        EXPECT_TRUE(output.Open(mixer.Format(), 0, &mixer));
        const std::vector<int16_t> level(size_t(kRate), kGameLevel);
        mixer.InitMemory(0, PlatSoundImage::Decode(SampleWave::Pcm(level, 1, kRate), kRate, 1));
        mixer.SetLoopCount(0, 0);
        mixer.Start(0);
        PlatMovieVoice::Lend(mixer, 1);
        SampleMovie::Description film;
        film.width = 32;
        film.height = 24;
        film.scenes = {{{200, 40, 40}, 30}};
        film.toneHz = 440;
        path = folder.HostPath("film.avi");
        EXPECT_TRUE(SampleMovie::Write(path, film));
    }
    ~FilmOnTheGameMixer() override { PlatMovieVoice::Withdraw(mixer); }

    // Moves the film to ms and plays a step of output.
    std::vector<int16_t> Step(PlatFFmpegMovie& movie, uint64_t ms)
    {
        static_cast<void>(movie.NextFrame(ms));
        const std::span<const uint8_t> bytes = output.Render(kStepFrames);
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        return samples;
    }

    static bool OnlyTheGame(const std::vector<int16_t>& samples)
    {
        return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == kGameLevel; });
    }
    // The film's tone swings far on both sides of the game's level.
    static bool FilmAndGame(const std::vector<int16_t>& samples)
    {
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        int64_t sum = 0;
        for (int16_t s : samples)
            sum += s;
        const int64_t mean = sum / int64_t(samples.size());
        // A tone crosses the game's level a few times a step; the film's
        // sound missing for a while leaves it there much longer.
        const auto still = std::count(samples.begin(), samples.end(), kGameLevel);
        return *low < kGameLevel - 4000 && *high > kGameLevel + 4000 && std::abs(mean - kGameLevel) < 1000 &&
               still < int64_t(samples.size()) / 20;
    }

    ScopedEnvironment noDevice{"SDL_AUDIODRIVER", "no-such-driver"};
    TempFolder folder;
    PlatMixer mixer{{kRate, 16, 1}, 2};
    PlatNullAudioOutput output;
    std::string path;
};

// Played, rewound as a looping film is, stopped as a skip stops it: the
// film's sound joins the game's while it runs and leaves it at once.
TEST_F(FilmOnTheGameMixer, FilmSoundJoinsTheGameSoundUntilStopped)
{
    PlatFFmpegMovie movie;
    ASSERT_EQ(movie.Open(path), 0);
    EXPECT_EQ(movie.AudioError(), 0);
    EXPECT_TRUE(OnlyTheGame(Step(movie, 0)));  // opened paused
    movie.Run(0);
    // All but the first steps, while the first sound passes the mixer's
    // rate converter.
    uint64_t ms = 0;
    int32_t heard = 0;
    for (; ms <= 600; ms += 20)
        heard += FilmAndGame(Step(movie, ms)) ? 1 : 0;
    EXPECT_GE(heard, 28);

    ASSERT_EQ(movie.Rewind(ms), 0);
    heard = 0;
    for (const uint64_t end = ms + 400; ms <= end; ms += 20)
        heard += FilmAndGame(Step(movie, ms)) ? 1 : 0;
    EXPECT_GE(heard, 18);

    movie.Stop(ms);
    EXPECT_TRUE(OnlyTheGame(Step(movie, ms + 20)));
}

// A device takes its sound a period at a time, a little ahead of the clock,
// while frames come every 16 ms: the film's sound still runs unbroken.
TEST_F(FilmOnTheGameMixer, FilmSoundRunsUnbrokenThroughADevicesPeriods)
{
    constexpr int32_t kPeriod = 1024;
    PlatFFmpegMovie movie;
    ASSERT_EQ(movie.Open(path), 0);
    movie.Run(0);
    std::vector<int16_t> played;
    for (uint64_t ms = 0; ms <= 1500; ms += 16) {
        static_cast<void>(movie.NextFrame(ms));
        while (int64_t(played.size()) * 1000 / kRate <= int64_t(ms)) {
            const std::span<const uint8_t> bytes = output.Render(kPeriod);
            played.resize(played.size() + kPeriod);
            std::memcpy(played.data() + played.size() - kPeriod, bytes.data(), bytes.size());
        }
    }
    // From the second period on, the game's level alone never lasts a millisecond.
    size_t run = 0;
    size_t longest = 0;
    for (size_t i = kPeriod; i < played.size(); ++i) {
        run = played[i] == kGameLevel ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, size_t(kRate / 1000));
}

// A film opened later takes the voice; one whose lending is withdrawn (its
// mixer about to go) plays on silent without touching the mixer.
TEST_F(FilmOnTheGameMixer, OnlyTheLastFilmOpenedSoundsAndNoneOutlivesTheLending)
{
    PlatFFmpegMovie first;
    PlatFFmpegMovie second;
    ASSERT_EQ(first.Open(path), 0);
    ASSERT_EQ(second.Open(path), 0);
    first.Run(0);
    for (uint64_t ms = 0; ms <= 300; ms += 20)
        EXPECT_TRUE(OnlyTheGame(Step(first, ms))) << ms;

    second.Run(300);
    int32_t heard = 0;
    for (uint64_t ms = 300; ms <= 600; ms += 20)
        heard += FilmAndGame(Step(second, ms)) ? 1 : 0;
    EXPECT_GE(heard, 13);

    PlatMovieVoice::Withdraw(mixer);
    EXPECT_TRUE(OnlyTheGame(Step(second, 620)));
    second.Stop(640);
    EXPECT_EQ(second.Rewind(640), 0);
    second.Run(640);
    EXPECT_TRUE(OnlyTheGame(Step(second, 660)));
}

}  // namespace
