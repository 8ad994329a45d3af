#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "Plat/PlatCdDrive.h"
#include "Plat/PlatLittleEndian.h"
#include "Plat/PlatMainWindow.h"
#include "Plat/PlatWavInfo.h"
#include "SamplePark/SampleMusic.h"
#include "SoundFixture.h"
#include "Support/LogCapture.h"

namespace {

// The park's tracks, cut short, in a Music folder of the test's own.
class CdDriveTest : public SoundFixture {
protected:
    void SetUp() override
    {
        folder.MakeFolder("Music");
        for (int32_t track = SampleMusic::kFirstTrack; track <= SampleMusic::kLastTrack; ++track) {
            std::vector<int16_t> tune = SampleMusic::Tune(track);
            tune.resize(kRate / 20);
            char name[32];
            std::snprintf(name, sizeof name, "Music/Track%02d.wav", static_cast<int>(track));
            WriteFile(name, SampleWave::ImaAdpcm(tune, 1, kRate, 256));
        }
        sound.SetCdFolder(folder.HostPath("MUSIC") + "/");
        sound.SetCdNotifier([this](uint32_t message, uintptr_t wParam) {
            std::lock_guard lock(m_postedLock);
            posted.push_back({message, wParam});
        });
        Open();
    }

    void PlayOut()
    {
        for (int32_t i = 0; i < 200 && sound.IsCDPlaying(); ++i)
            Render(256);
        Render(256);
    }

    std::vector<std::pair<uint32_t, uintptr_t>> Posted()
    {
        std::lock_guard lock(m_postedLock);
        return posted;
    }

    PlatMainWindow window;
    std::mutex m_postedLock;
    std::vector<std::pair<uint32_t, uintptr_t>> posted;
};

TEST_F(CdDriveTest, TracksAreTheHighestNumberPresent)
{
    EXPECT_EQ(sound.GetCdDrive()->Tracks(), 10);
    int32_t start = 0, end = 0;
    ASSERT_TRUE(sound.GetCdDrive()->TrackInfo(3, start, end));
    EXPECT_GE(end - start, 50);
    EXPECT_EQ(start, end - start);  // after track 2, as long; track 1 is a data track of no length
    LogCapture log;
    for (int32_t track : {1, -1, 11})
        EXPECT_FALSE(sound.PlayCDTrack(track, false, &window)) << track;
    EXPECT_TRUE(sound.PlayCDTrack(10, false, &window));
    EXPECT_TRUE(sound.IsCDPlaying());
}

TEST_F(CdDriveTest, ANotifiedTrackPostsOnceAtItsNaturalEndOnly)
{
    ASSERT_TRUE(sound.PlayCDTrack(2, true, &window));
    PlayOut();
    EXPECT_EQ(Posted(), (std::vector<std::pair<uint32_t, uintptr_t>>{{0x3B9, 1}}));

    ASSERT_TRUE(sound.PlayCDTrack(3, true, &window));
    sound.StopCD();
    PlayOut();
    ASSERT_TRUE(sound.PlayCDTrack(4, true, &window));
    ASSERT_TRUE(sound.PlayCDTrack(5, false, &window));  // replaces the notified play
    PlayOut();
    EXPECT_EQ(Posted().size(), 1u);
}

// A track's length is the data its file holds, whatever its header claims,
// and the time line past 32 bits of milliseconds is held at its end.
TEST_F(CdDriveTest, TrackLengthsCountTheDataTheFilesHold)
{
    // One byte a millisecond.
    std::vector<uint8_t> claiming = SampleWave::Pcm(std::vector<int16_t>(1000), 1, 1000, 8);
    const uint32_t lengthAt = PlatWavInfo::Read(claiming)->dataOffset - 4;
    PlatLittleEndian::StoreU32(claiming.data() + lengthAt, 0xFFFFFFF0);
    WriteFile("Music/Track02.wav", claiming);
    // Three billion bytes that the file holds, as a hole.
    std::vector<uint8_t> vast = SampleWave::Pcm({}, 1, 1000, 8);
    constexpr uint32_t kVast = 3'000'000'000;
    PlatLittleEndian::StoreU32(vast.data() + lengthAt, kVast);
    std::filesystem::resize_file(WriteFile("Music/Track03.wav", vast), vast.size() + kVast);
    ASSERT_TRUE(sound.GetCdDrive()->Open());

    struct Row {
        int32_t track, start, end;
    };
    for (const Row& row : {Row{2, 0, 1000}, Row{3, 1000, INT32_MAX}, Row{4, INT32_MAX, INT32_MAX}}) {
        int32_t start = -1, end = -1;
        ASSERT_TRUE(sound.GetCdDrive()->TrackInfo(row.track, start, end)) << row.track;
        EXPECT_EQ(start, row.start) << row.track;
        EXPECT_EQ(end, row.end) << row.track;
    }
}

TEST_F(CdDriveTest, PauseAndResumeFollowTheInterface)
{
    ASSERT_TRUE(sound.PlayCDTrack(2, false, &window));
    sound.Pause();
    EXPECT_EQ(sound.GetCdDrive()->Status(), PlatCdDrive::kStatusPaused);
    EXPECT_FALSE(sound.IsCDPlaying());
    sound.Resume();
    EXPECT_EQ(sound.GetCdDrive()->Status(), PlatCdDrive::kStatusPlaying);
}

TEST_F(CdDriveTest, VolumeIsClampedByTheDrive)
{
    sound.SetCDVolume(300);
    EXPECT_EQ(sound.GetCDVolume(), 127);
    sound.SetCDVolume(-3);
    EXPECT_EQ(sound.GetCDVolume(), 0);
}

TEST(CdDriveWithoutMusic, HasNoTracksAndStillOpens)
{
    TempFolder folder;
    NSndMilesInterface sound;
    sound.SetOutput(std::make_unique<PlatNullAudioOutput>());
    sound.SetCdFolder(folder.HostPath("Music") + "/");
    ASSERT_TRUE(sound.Open(22050, 16, true, 2));
    EXPECT_EQ(sound.GetCdDrive()->Tracks(), 0);
    EXPECT_FALSE(sound.PlayCDTrack(1, false, nullptr));
}

TEST_F(CdDriveTest, AnOldEndServedAfterTheNextTrackStartedNeitherPostsNorStopsIt)
{
    // The blip and the track end in one pass and their ends are served
    // together, the blip's first: its callback plays the next track before
    // the last one's end reaches the drive.
    NSndSample* blip = sound.LoadSample(WriteFile("blip.wav", ToneWav(5)).c_str(), nullptr);
    ASSERT_NE(blip, nullptr);
    NSndChannel* channel = sound.GetChannel(0);
    channel->SetEndCallback([&](NSndChannel*) { EXPECT_TRUE(sound.PlayCDTrack(3, true, &window)); });
    ASSERT_TRUE(sound.PlayCDTrack(2, false, &window));
    channel->PlayMemory(blip);
    Render(kRate / 10);
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(sound.IsCDPlaying());
    PlayOut();
    EXPECT_EQ(Posted(), (std::vector<std::pair<uint32_t, uintptr_t>>{{0x3B9, 1}}));
    sound.ReleaseSample(blip);
}

}  // namespace
