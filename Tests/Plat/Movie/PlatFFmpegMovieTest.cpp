/*
 * Plays small generated AVI files through the FFmpeg movie decoder and checks timing, colours,
 * sound errors and refusals. The caller supplies the clock: Run ties the film to a time in
 * milliseconds, NextFrame says whether a new frame is due at a given time, and CopyFrame converts
 * the current one into a 16-bit buffer. The usual clip is two seconds at 15 frames a second, red
 * and then green, so the colour of one pixel tells which half is showing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Plat/PlatFFmpegMovie.h"
#include "SamplePark/SampleMovie.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace {

using Frame = PlatMovieDecoder::Frame;
using Pixels = PlatMovieDecoder::Pixels;
using Step = PlatMovieDecoder::Step;

constexpr SampleMovie::Rgb kRed{255, 0, 0};
constexpr SampleMovie::Rgb kGreen{0, 255, 0};
constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;

// A second of red, then a second of green.
SampleMovie::Description RedThenGreen(int32_t toneHz = 440)
{
    SampleMovie::Description film;
    film.width = kWidth;
    film.height = kHeight;
    film.scenes = {{kRed, 15}, {kGreen, 15}};
    film.toneHz = toneHz;
    return film;
}

std::string WriteClip(const TempFolder& folder, const SampleMovie::Description& film)
{
    const std::string path = folder.HostPath("clip.avi");
    EXPECT_TRUE(SampleMovie::Write(path, film));
    return path;
}

struct Channels {
    int red;
    int green;
    int blue;
};

// The centre pixel of the current frame at 8 bits a channel.
Channels Probe(PlatFFmpegMovie& movie, Pixels format)
{
    // The pitch is given in bytes, two for each pixel.
    std::vector<uint16_t> pixels(size_t(kWidth) * kHeight, 0);
    EXPECT_TRUE(movie.CopyFrame(pixels.data(), kWidth * 2, kWidth, kHeight, format));
    const uint16_t p = pixels[size_t(kHeight / 2) * kWidth + kWidth / 2];
    // Fields are shifted up to 8 bits without filling the low bits, so a full 5-bit channel gives
    // 31 << 3 = 248 and the 6-bit green gives 63 << 2 = 252.
    if (format == Pixels::Rgb565)
        return {(p >> 11) << 3, ((p >> 5) & 0x3F) << 2, (p & 0x1F) << 3};
    return {((p >> 10) & 0x1F) << 3, ((p >> 5) & 0x1F) << 3, (p & 0x1F) << 3};
}

// The limits are wide because neither the film's encoding nor the colour conversion need return
// the exact values written.
bool IsRed(Channels c)
{
    return c.red > 200 && c.green < 48 && c.blue < 48;
}
bool IsGreen(Channels c)
{
    return c.green > 200 && c.red < 48 && c.blue < 48;
}

// Steps the clock a frame at a time from 0: the frames shown.
int32_t CountFrames(PlatFFmpegMovie& movie)
{
    int32_t frames = 0;
    for (uint64_t step = 0; step < 300; ++step) {
        // Rounded up, so that the frame is already due: frame 1 starts at 66.67 ms and is asked
        // for at 67, where 66 would still show frame 0.
        const Frame frame = movie.NextFrame((step * 1000 + 14) / 15);
        if (frame == Frame::End)
            break;
        frames += frame == Frame::New ? 1 : 0;
    }
    return frames;
}

}  // namespace

TEST(PlatFFmpegMovieTest, PlaysEachFrameAtItsTimeInBothFormats)
{
    TempFolder folder;
    const std::string path = WriteClip(folder, RedThenGreen());
    for (const Pixels format : {Pixels::Rgb565, Pixels::Rgb555}) {
        SCOPED_TRACE(format == Pixels::Rgb565 ? "565" : "555");
        PlatFFmpegMovie movie;
        // Before a file is open, the width is -1.
        EXPECT_EQ(movie.Width(), -1);
        ASSERT_EQ(movie.Open(path), 0);
        EXPECT_EQ(movie.Width(), kWidth);
        EXPECT_EQ(movie.Height(), kHeight);
        EXPECT_TRUE(movie.Seekable());
        // Frame times count from here, so 6200 means 1200 ms into the film.
        movie.Run(5000);
        EXPECT_EQ(movie.NextFrame(5000), Frame::New);
        EXPECT_TRUE(IsRed(Probe(movie, format)));
        // Nothing new is due until the next frame's time.
        EXPECT_EQ(movie.NextFrame(5030), Frame::Same);
        // 1200 ms is frame 18 counted from 0. The frames between are skipped and the call reports
        // a single new one.
        EXPECT_EQ(movie.NextFrame(6200), Frame::New);
        EXPECT_TRUE(IsGreen(Probe(movie, format)));
        // The last frame, 29, runs from 1933 to 2000 ms. 1990 still falls within it, and 2100 is
        // past the end.
        EXPECT_EQ(movie.NextFrame(6990), Frame::New);
        EXPECT_EQ(movie.NextFrame(7100), Frame::End);
        EXPECT_EQ(movie.StoppedAtFrame(), -1);
    }
}

TEST(PlatFFmpegMovieTest, ShowsEveryFrameOnceAndRewindsToTheFirst)
{
    TempFolder folder;
    PlatFFmpegMovie movie;
    ASSERT_EQ(movie.Open(WriteClip(folder, RedThenGreen())), 0);
    movie.Run(0);
    EXPECT_EQ(CountFrames(movie), 30);
    // Rewind also restarts the clock at the time given, with no further Run: 11500 is 1500 ms in,
    // which is green.
    EXPECT_EQ(movie.Rewind(10000), 0);
    EXPECT_EQ(movie.NextFrame(10000), Frame::New);
    EXPECT_TRUE(IsRed(Probe(movie, Pixels::Rgb565)));
    EXPECT_EQ(movie.NextFrame(11500), Frame::New);
    EXPECT_TRUE(IsGreen(Probe(movie, Pixels::Rgb565)));
}

TEST(PlatFFmpegMovieTest, StopHoldsTheClockUntilRun)
{
    TempFolder folder;
    PlatFFmpegMovie movie;
    ASSERT_EQ(movie.Open(WriteClip(folder, RedThenGreen())), 0);
    movie.Run(0);
    EXPECT_EQ(movie.NextFrame(0), Frame::New);
    // Had the clock run on through the stop, 60600 would be far past the end of a two-second film.
    movie.Stop(500);
    movie.Run(60000);
    // 500 ms played before the stop, 600 after it: frame 16, green.
    EXPECT_EQ(movie.NextFrame(60600), Frame::New);
    EXPECT_TRUE(IsGreen(Probe(movie, Pixels::Rgb565)));
}

TEST(PlatFFmpegMovieTest, ConvertsToTheSizeAsked)
{
    TempFolder folder;
    PlatFFmpegMovie movie;
    ASSERT_EQ(movie.Open(WriteClip(folder, RedThenGreen())), 0);
    // The filler value marks pixels that CopyFrame has not written.
    std::vector<uint16_t> pixels(200 * 10, 0xABCD);
    EXPECT_FALSE(movie.CopyFrame(pixels.data(), 200, 100, 10, Pixels::Rgb565)) << "no frame yet";
    movie.Run(0);
    ASSERT_EQ(movie.NextFrame(0), Frame::New);
    // 100 pixels of two bytes need a pitch of at least 200. A width of zero is refused as well.
    EXPECT_FALSE(movie.CopyFrame(pixels.data(), 100, 100, 10, Pixels::Rgb565)) << "pitch too small";
    EXPECT_FALSE(movie.CopyFrame(pixels.data(), 400, 0, 10, Pixels::Rgb565));
    // 100 pixels into rows of 200: the second half of each row stays.
    ASSERT_TRUE(movie.CopyFrame(pixels.data(), 400, 100, 10, Pixels::Rgb565));
    // Row 5, in the middle of the picture. Red must reach 28 of 31; the filler would give 0xABCD
    // >> 11 = 21, so an unwritten pixel cannot pass.
    EXPECT_GE(pixels[5 * 200 + 50] >> 11, 28);
    EXPECT_EQ(pixels[5 * 200 + 150], 0xABCD);
}

// The movie's sound comes on an output of its own; without one the movie
// plays silent, and a film without a sound track is no error.
TEST(PlatFFmpegMovieTest, PlaysWithOrWithoutASoundOutput)
{
    TempFolder folder;
    const std::string path = WriteClip(folder, RedThenGreen());
    {
        PlatFFmpegMovie movie;
        ASSERT_EQ(movie.Open(path), 0);
        EXPECT_EQ(movie.AudioError(), 0);
        movie.Run(0);
        EXPECT_EQ(CountFrames(movie), 30);
    }
    {
        // Declared before the movie, so the movie is destroyed while the driver setting is still
        // in place.
        ScopedEnvironment noDriver("SDL_AUDIODRIVER", "no-such-driver");
        PlatFFmpegMovie movie;
        ASSERT_EQ(movie.Open(path), 0);
        // The sound failure is reported here alone: Open still returns 0 and all 30 frames play.
        EXPECT_LT(movie.AudioError(), 0);
        movie.Run(0);
        EXPECT_EQ(CountFrames(movie), 30);
    }
    {
        ScopedEnvironment noDriver("SDL_AUDIODRIVER", "no-such-driver");
        PlatFFmpegMovie movie;
        ASSERT_EQ(movie.Open(WriteClip(folder, RedThenGreen(0))), 0);
        // With no sound track the unusable driver does not matter, and no error is reported.
        EXPECT_EQ(movie.AudioError(), 0);
    }
}

TEST(PlatFFmpegMovieTest, RefusesWhatIsNotAnAviMovie)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Computed rather than random, so the same bytes come out in each run.
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) >> 3);
    // The RIFF header needs its explicit length of 12, as its zero bytes would otherwise end the
    // string. Its literal is split because the A of AVI is a hex digit and would be read as part
    // of the \x00 escape.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"random bytes", noise},
        // Taken for a playlist, it would open the other file.
        {"playlist", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:other.ts\n#EXT-X-ENDLIST\n"},
        {"RIFF header only", std::string("RIFF\x04\x00\x00\x00"
                                         "AVI ",
                                         12)},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile("bad.avi", c.bytes);
        PlatFFmpegMovie movie;
        // After a refusal the movie behaves like one not opened: its width is -1 and NextFrame
        // reports the end at once.
        EXPECT_LT(movie.Open(folder.HostPath("bad.avi")), 0);
        EXPECT_EQ(movie.FailedStep(), Step::OpenFile);
        EXPECT_EQ(movie.Width(), -1);
        EXPECT_EQ(movie.NextFrame(0), Frame::End);
    }
    PlatFFmpegMovie movie;
    EXPECT_LT(movie.Open(folder.HostPath("missing.avi")), 0);
    EXPECT_EQ(movie.FailedStep(), Step::OpenFile);
}

// A film cut short plays the frames that are there, then ends.
TEST(PlatFFmpegMovieTest, ACutFilmPlaysItsFramesThenEnds)
{
    TempFolder folder;
    // ReadFile takes a name inside the folder, so the host path is cut back to its file name.
    const std::string whole =
        folder.ReadFile(std::filesystem::path(WriteClip(folder, RedThenGreen())).filename().string());
    // One cut falls in the middle and one near the end. Open has to accept both, although the tail
    // of the file is gone.
    for (const size_t keep : {whole.size() / 2, whole.size() * 9 / 10}) {
        SCOPED_TRACE(keep);
        folder.WriteFile("cut.avi", whole.substr(0, keep));
        PlatFFmpegMovie movie;
        ASSERT_EQ(movie.Open(folder.HostPath("cut.avi")), 0);
        movie.Run(0);
        const int32_t frames = CountFrames(movie);
        EXPECT_GT(frames, 0);
        EXPECT_LT(frames, 30);
        // CountFrames also returns when its steps run out, so this confirms that the film did end
        // and stays ended.
        EXPECT_EQ(movie.NextFrame(100000), Frame::End);
    }
}
