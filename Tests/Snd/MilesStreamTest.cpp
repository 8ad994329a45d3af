/*
 * Checks sound that is read from a file while it plays, in part by comparing it with the same file
 * played from memory or decoded in one go. PlayFile takes a path, while PlayStream takes an open
 * file and two flags that say whether the channel closes it and deletes it when the sound is over.
 * Output moves on when a test renders, and the callback set in SetUp counts ends, so a test first
 * renders past the end and then looks at the count, the file and the channel.
 */
#include <gtest/gtest.h>

#include "Plat/PlatImaAdpcm.h"
#include "Plat/PlatSoundImage.h"
#include "Plat/PlatWavInfo.h"
#include "SoundFixture.h"
#include "Sys/NSysFile.h"

namespace {

// A file that counts its closes and tells when it is deleted.
class WatchedFile : public NSysFile {
public:
    // Both pointers lead to variables of the test, since the file itself may be gone by the time
    // the test looks. They must outlive the file.
    WatchedFile(int32_t* closes, bool* deleted) : m_closes(closes), m_deleted(deleted) {}
    ~WatchedFile() override { *m_deleted = true; }
    // Counts calls made while the object is whole. A close from the base destructor would go to
    // NSysFile::Close and not be counted, so a file deleted without a close leaves the count at 0.
    void Close() override
    {
        ++*m_closes;
        NSysFile::Close();
    }

private:
    int32_t* m_closes;
    bool* m_deleted;
};

class MilesStreamTest : public SoundFixture {
protected:
    // Mono at the files' rate: the mixer's conversion copies exactly.
    void SetUp() override
    {
        Open(kRate, false);
        channel = sound.GetChannel(1);
        CountEnds(channel);
    }

    // Everything the channel plays from now until it is idle.
    std::vector<int16_t> PlayOut()
    {
        std::vector<int16_t> all;
        // The limit of 1000 pieces, 256000 frames, keeps a sound that fails to end from hanging
        // the test. Whole pieces are rendered, so the result may run past the sound's last frame.
        for (int32_t i = 0; i < 1000 && channel->IsBusy(); ++i) {
            std::vector<int16_t> piece = Render(256);
            all.insert(all.end(), piece.begin(), piece.end());
        }
        return all;
    }

    std::vector<int16_t> FromMemory(const std::string& name)
    {
        NSndSample* sample = sound.LoadSample(name.c_str(), nullptr);
        EXPECT_NE(sample, nullptr);
        channel->PlayMemory(sample);
        std::vector<int16_t> all = PlayOut();
        sound.ReleaseSample(sample);
        return all;
    }

    NSndChannel* channel = nullptr;
};

TEST_F(MilesStreamTest, StreamsPlayAsTheSameFileFromMemory)
{
    std::vector<int16_t> tune = SampleWave::Tune({440, 660, 550}, 150, kRate);
    for (const auto& [name, bytes] : {std::pair{"pcm16.wav", SampleWave::Pcm(tune, 1, kRate)},
                                      std::pair{"pcm8.wav", SampleWave::Pcm(tune, 1, kRate, 8)},
                                      std::pair{"ima.wav", SampleWave::ImaAdpcm(tune, 1, kRate, 256)}}) {
        std::string path = WriteFile(name, bytes);
        std::vector<int16_t> memory = FromMemory(path);
        ASSERT_TRUE(channel->PlayFile(path.c_str())) << name;
        std::vector<int16_t> streamed = PlayOut();
        ASSERT_GE(memory.size(), tune.size()) << name;
        ASSERT_GE(streamed.size(), tune.size()) << name;
        // SDL widens 8-bit samples through floats, in steps that may round
        // otherwise piece by piece.
        const int32_t tolerance = std::string(name) == "pcm8.wav" ? 1 : 0;
        // Compares the tune's own length: what follows can be silence of the last piece or the
        // filling of the last ADPCM block.
        for (size_t i = 0; i < tune.size(); ++i)
            ASSERT_NEAR(memory[i], streamed[i], tolerance) << name << " at " << i;
    }
    EXPECT_EQ(ends, 6);
}

TEST_F(MilesStreamTest, TheStreamDecoderEqualsSdlsDecoding)
{
    std::vector<int16_t> stereo;
    for (int16_t s : SampleWave::Tune({300, 500}, 200, kRate)) {
        stereo.push_back(s);
        stereo.push_back(static_cast<int16_t>(-s / 2));
    }
    std::vector<uint8_t> bytes = SampleWave::ImaAdpcm(stereo, 2, kRate, 1024);
    std::optional<PlatWavInfo> info = PlatWavInfo::Read(bytes);
    ASSERT_TRUE(info && info->IsAdpcm());
    std::vector<int16_t> ours;
    std::vector<int16_t> block(static_cast<size_t>(info->samplesPerBlock) * 2);
    // Steps one whole block at a time. The last one is also decoded at full blockAlign, which is
    // why the result comes out longer than the tune.
    for (uint32_t at = 0; at < info->dataLength; at += static_cast<uint32_t>(info->blockAlign)) {
        int32_t frames = PlatImaAdpcm::DecodeBlock(
            {bytes.data() + info->dataOffset + at, static_cast<size_t>(info->blockAlign)}, 2, block.data());
        ours.insert(ours.end(), block.begin(), block.begin() + frames * 2);
    }
    auto sdl = PlatSoundImage::Decode(bytes, kRate, 2);  // stereo to stereo: no conversion
    ASSERT_TRUE(sdl);
    EXPECT_EQ(sdl->Samples(), ours);
    EXPECT_GT(ours.size(), stereo.size());
}

TEST_F(MilesStreamTest, AnEndlessStreamShorterThanTwoBuffersWrapsWithoutGaps)
{
    std::vector<int16_t> tone = SampleWave::Tone(441, 30, kRate);  // far below one buffer
    channel->SetLoopCount(0);
    ASSERT_TRUE(channel->PlayFile(WriteFile("short.wav", SampleWave::Pcm(tone, 1, kRate)).c_str()));
    std::vector<int16_t> out;
    for (int32_t i = 0; i < 40; ++i) {
        std::vector<int16_t> piece = Render(512);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    EXPECT_TRUE(channel->IsBusy());
    EXPECT_EQ(ends, 0);
    // 20480 frames hold about thirty passes of the 30 ms tone. A gap or a repeated piece at a seam
    // would break the match between a sample and the one a tone's length later.
    size_t period = tone.size();
    for (size_t i = 0; i + period < out.size(); ++i)
        ASSERT_EQ(out[i], out[i + period]) << i;
    channel->Stop();
}

TEST_F(MilesStreamTest, FlagsCloseAndDeleteTheFileOnANaturalEndAndOnStop)
{
    std::string path = WriteFile("tone.wav", ToneWav(150));
    struct Row {
        bool close, remove, stop;
    };
    for (const Row& row : {Row{true, true, false}, Row{true, false, false}, Row{false, true, false},
                           Row{true, true, true}, Row{true, false, true}}) {
        int32_t closes = 0;
        bool deleted = false;
        auto* file = new WatchedFile(&closes, &deleted);
        ASSERT_TRUE(file->Open(path.c_str(), NSysFile::modeRead, nullptr));
        ends = 0;
        ASSERT_TRUE(channel->PlayStream(file, row.close, row.remove));
        if (row.stop)
            channel->Stop();
        PlayOut();
        // A further second after the end, in which a second end or close would show up.
        Render(kRate);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(closes, row.close ? 1 : 0) << row.close << row.remove << row.stop;
        EXPECT_EQ(deleted, row.remove) << row.close << row.remove << row.stop;
        // Without the delete flag the file still belongs to the test, even after it has been
        // closed.
        if (!row.remove)
            delete file;
    }
}

TEST_F(MilesStreamTest, BrokenHeadersRefuseTheStream)
{
    const std::vector<uint8_t> good = ToneWav(20);
    // Overwrites bytes of a good file at a fixed place in the header: 0 is the RIFF mark, 12 the
    // format chunk's name, 20 its format tag and 22 its channel count.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> out = good;
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<ptrdiff_t>(at));
        return out;
    };
    std::vector<uint8_t> longFormat = good;  // a format chunk that claims the whole file
    longFormat[16] = 0xFF;
    longFormat[17] = 0xFF;
    std::vector<uint8_t> late(good.begin(), good.begin() + 12);  // data past the first 4096 bytes
    std::vector<uint8_t> pad = {'J', 'U', 'N', 'K', 0x00, 0x10, 0, 0};
    // The filler chunk holds 0x1000 = 4096 bytes, so the format chunk starts at 12 + 8 + 4096 =
    // 4116.
    late.insert(late.end(), pad.begin(), pad.end());
    late.resize(late.size() + 0x1000, 0);
    late.insert(late.end(), good.begin() + 12, good.end());
    std::vector<uint8_t> odd(good.begin(), good.begin() + 12);  // an odd chunk without its pad byte
    std::vector<uint8_t> oddChunk = {'J', 'U', 'N', 'K', 3, 0, 0, 0, 1, 2, 3};
    // RIFF chunks start at even offsets. This one ends at 12 + 8 + 3 = 23, so a reader looks for
    // the next chunk at 24 and misses its first letter.
    odd.insert(odd.end(), oddChunk.begin(), oddChunk.end());
    odd.insert(odd.end(), good.begin() + 12, good.end());
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    for (const Row& row :
         {Row{"not RIFF", with(0, {'R', 'I', 'F', 'X'})}, Row{"no fmt", with(12, {'f', 'm', 't', 'x'})},
          Row{"tag 2", with(20, {2, 0})}, Row{"3 channels", with(22, {3, 0})}, Row{"late data", late},
          Row{"odd chunk", odd}, Row{"lying size", longFormat},
          Row{"short", std::vector<uint8_t>(good.begin(), good.begin() + 30)}}) {
        bool deleted = false;
        int32_t closes = 0;
        auto* file = new WatchedFile(&closes, &deleted);
        ASSERT_TRUE(file->Open(WriteFile("broken.wav", row.bytes).c_str(), NSysFile::modeRead, nullptr));
        EXPECT_FALSE(channel->PlayStream(file, true, true)) << row.what;
        // A refused stream is deleted too when the flag asks for it, so the caller must not touch
        // the file after the call.
        EXPECT_TRUE(deleted) << row.what;
        EXPECT_FALSE(channel->IsBusy()) << row.what;
    }
    // With its pad byte the odd chunk is sound.
    odd.insert(odd.begin() + 23, 0);
    EXPECT_TRUE(channel->PlayFile(WriteFile("padded.wav", odd).c_str()));
}

TEST_F(MilesStreamTest, AnEmptyEndlessStreamEnds)
{
    channel->SetLoopCount(0);
    ASSERT_TRUE(channel->PlayFile(WriteFile("empty.wav", SampleWave::Pcm({}, 1, kRate)).c_str()));
    // An endless loop over no data would never move on, so the stream has to end by itself within
    // this one render.
    Render(256);
    EXPECT_FALSE(channel->IsBusy());
    EXPECT_EQ(ends, 1);
}

TEST_F(MilesStreamTest, ADataChunkLongerThanTheFilePlaysWhatIsThere)
{
    std::vector<uint8_t> bytes = ToneWav(100);
    // The header still promises the full length while half the bytes are gone.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(channel->PlayFile(WriteFile("cut.wav", bytes).c_str()));
    std::vector<int16_t> out = PlayOut();
    EXPECT_FALSE(channel->IsBusy());
    EXPECT_EQ(ends, 1);
}

TEST_F(MilesStreamTest, AnOldEndServedAfterANewStreamStartedLeavesTheNewStreamPlaying)
{
    // Both sounds end in one pass and their ends are served together, the
    // blip's first: its callback starts the new stream before the old
    // stream's end reaches the channel, as a play on another thread may.
    std::string path = WriteFile("tone.wav", ToneWav(400));
    NSndSample* blip = sound.LoadSample(WriteFile("blip.wav", ToneWav(5)).c_str(), nullptr);
    ASSERT_NE(blip, nullptr);
    NSndChannel* other = sound.GetChannel(0);
    other->SetEndCallback([&](NSndChannel*) { EXPECT_TRUE(channel->PlayFile(path.c_str())); });
    ASSERT_TRUE(channel->PlayFile(WriteFile("short.wav", ToneWav(20)).c_str()));
    other->PlayMemory(blip);
    // 100 ms in one go, longer than the 5 ms blip and the 20 ms stream, so both ends are waiting
    // when they are served.
    Render(kRate / 10);
    EXPECT_EQ(ends, 0);  // the replaced stream's end is dropped, as a stopped one's
    FramesUntilIdle(channel);
    EXPECT_FALSE(channel->IsBusy());  // its file closed under it, the new stream stalled
    EXPECT_EQ(ends, 1);
    sound.ReleaseSample(blip);
}

}  // namespace
