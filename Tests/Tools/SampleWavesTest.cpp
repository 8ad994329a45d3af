#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SamplePark/SampleWaves.h"
#include "Shell/WaveTable.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace {

// Rising zero crossings in the first `frames` samples: the pitch of a note.
int32_t Crossings(const std::vector<int16_t>& samples, size_t frames)
{
    int32_t count = 0;
    for (size_t i = 1; i < std::min(frames, samples.size()); ++i)
        count += samples[i - 1] < 0 && samples[i] >= 0;
    return count;
}

TEST(SampleWavesTest, EveryWaveOfTheTableIsWrittenUnderItsNameAndDecodes)
{
    TempFolder folder;
    folder.MakeFolder(SampleWaves::kFolder);
    LogCapture log;
    ASSERT_TRUE(SampleWaves::Write(folder.Path()));
    EXPECT_EQ(SampleWaves::Validate(folder.Path()), std::vector<std::string>{});
    EXPECT_EQ(log.Text(), "");
    const std::vector<std::string> files = folder.List(SampleWaves::kFolder);
    ASSERT_EQ(files.size(), size_t(WaveTable::kWaves));
    for (const char* name : WaveTable::kNames)
        EXPECT_TRUE(std::filesystem::exists(folder.HostPath(std::string("Sound/") + name))) << name;

    std::filesystem::resize_file(folder.HostPath("Sound/Pick.wav"), 30);
    std::filesystem::remove(folder.HostPath("Sound/LBfirepl_n.wav"));
    EXPECT_EQ(SampleWaves::Validate(folder.Path()),
              (std::vector<std::string>{folder.Path() + "/Sound/Pick.wav does not decode",
                                        folder.Path() + "/Sound/LBfirepl_n.wav does not decode"}));
}

TEST(SampleWavesTest, EachSpeakerHasAPitchOfItsOwn)
{
    // The first line of each speaker: Tavo, Lirrel, Odrey, Brisco, Rufkin,
    // the villain, then the six suspects' idle lines.
    const std::vector<int32_t> firsts = {3, 39, 75, 111, 147, 179, 280, 303, 326, 349, 372, 395};
    const size_t note = SampleWaves::kRate / 4;
    std::vector<int32_t> pitches;
    for (int32_t wave : firsts) {
        const int32_t pitch = Crossings(SampleWaves::Sound(wave), note);
        for (int32_t other : pitches)
            EXPECT_NE(pitch, other) << WaveTable::kNames[size_t(wave)];
        pitches.push_back(pitch);
        // Every line of a speaker starts on the speaker's pitch.
        EXPECT_EQ(Crossings(SampleWaves::Sound(wave + 1), note), pitch) << WaveTable::kNames[size_t(wave + 1)];
    }
}

}  // namespace
