/*
 * Tests the movie class against a scripted decoder, so that frames, times and failures are exact.
 * A test sets the factory's script, opens the film, calls Play and then moves the fake clock with
 * At, which also updates the movie. The results are read from three places: the page's pixels, the
 * decoder the factory made last, and the captured log. The script has to be set before Open, where
 * the decoder is made. As used here the film shows 0x1111 first and 0x2222 from its second frame,
 * with 100 ms a frame and its end at 300 ms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gfx/NGfxDX6Movie.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Support/FakeClock.h"
#include "Support/FakeMovieFactory.h"
#include "Support/LogCapture.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"
#include "Support/TempFolder.h"

namespace {

using Step = PlatMovieDecoder::Step;

constexpr uint32_t kBackground = 0x0841;
constexpr NGfxRect kPage{0, 0, 640, 480};

// A film of the fake decoder's script on a 640 x 480 RGB565 page, the engine
// clock in the test's hands.
class MovieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is empty because the pictures come from the script, yet it must exist: opening
        // a missing name is a failure of its own, tested below.
        folder.WriteFile("film.avi", "");
        page->SetColor(kBackground);
        ASSERT_TRUE(page->Lock());
        page->FillRect(0, 0, 640, 480);
        page->Unlock();
    }

    bool Open(int32_t fitMode = NGfxMovie::kFitCentred)
    {
        return movie.Open(folder.HostPath("film.avi").c_str(), page.get(), fitMode);
    }
    // Draws to the fixture's page unless a target is given, and sets the clock before the update
    // reads it.
    void At(uint64_t ms, NGfxSurface* target = nullptr)
    {
        clock.Set(ms);
        movie.Update(target != nullptr ? target : page.get());
    }

    FakeClock clock;
    TempFolder folder;
    FakeMovieFactory factory;
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(640, 480, NGfxPixelFormat::kRgb565);
    NGfxDX6Movie movie;
};

TEST_F(MovieTest, FitsTheFilmIntoTheRectangleByMode)
{
    // One film size, rectangle and mode, with the destination that should result; the name labels
    // a failure.
    struct Case {
        const char* name;
        int32_t width, height;
        NGfxRect rect;
        int32_t mode;
        NGfxRect expected;
    };
    // Centring halves the space left over: in the offset rectangle, 460 wide from 100, a film 320
    // wide starts at 100 + 70 = 170. A film too large shrinks by one factor for both sides: 640 x
    // 480 in a width of 320 becomes 320 x 240. Results round down, so 100 x 33 in a width of 50
    // has a height of 33 * 50 / 100 = 16.
    const Case cases[] = {
        {"centred, kept its size", 320, 240, {0, 0, 640, 480}, 1, {160, 120, 480, 360}},
        {"centred in an offset rectangle", 320, 240, {100, 60, 560, 420}, 1, {170, 120, 490, 360}},
        {"stretched", 320, 240, {0, 0, 640, 480}, 2, {0, 0, 640, 480}},
        {"shrunk to the width, top-left", 640, 480, {0, 0, 320, 400}, 0, {0, 0, 320, 240}},
        {"shrunk to the height, centred", 640, 480, {0, 0, 640, 240}, 1, {160, 0, 480, 240}},
        {"integer division", 100, 33, {0, 0, 50, 100}, 0, {0, 0, 50, 16}},
        {"other modes change nothing", 320, 240, {0, 0, 100, 100}, 7, {160, 120, 480, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        factory.script.width = c.width;
        factory.script.height = c.height;
        // The film is opened anew for each case, since its size is taken from the script at that
        // point.
        ASSERT_TRUE(Open(NGfxMovie::kFitCentred));
        // Puts the destination in a known place first, so that a mode without effect shows as this
        // rectangle left standing.
        movie.FitRect(NGfxRect{0, 0, 640, 480}, NGfxMovie::kFitCentred);
        movie.FitRect(c.rect, c.mode);
        if (c.mode == 7)
            EXPECT_EQ(movie.GetDestRect(), (NGfxRect{160, 120, 480, 360}));
        else
            EXPECT_EQ(movie.GetDestRect(), c.expected);
    }
}

TEST_F(MovieTest, DrawsEachFrameIntoTheDestinationOnly)
{
    factory.script.width = 320;
    factory.script.height = 240;
    // -1 is the size reported while no film is open.
    EXPECT_EQ(movie.GetWidth(), -1);
    EXPECT_EQ(movie.GetHeight(), -1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(movie.GetWidth(), 320);
    EXPECT_EQ(movie.GetHeight(), 240);
    EXPECT_EQ(factory.last->OpenedPath(), folder.HostPath("film.avi"));
    movie.Play();
    At(0);
    PixelProbe probe(*page);
    EXPECT_TRUE(probe.IsFilled({160, 120, 480, 360}, 0x1111));
    // The four strips together cover the whole page outside the picture.
    EXPECT_TRUE(probe.IsFilled({0, 0, 640, 120}, kBackground));
    EXPECT_TRUE(probe.IsFilled({0, 360, 640, 480}, kBackground));
    EXPECT_TRUE(probe.IsFilled({0, 120, 160, 360}, kBackground));
    EXPECT_TRUE(probe.IsFilled({480, 120, 640, 360}, kBackground));
    At(150);
    EXPECT_TRUE(probe.IsFilled({160, 120, 480, 360}, 0x2222));
    // The frame is converted once, at the destination's size, in the page's format.
    ASSERT_EQ(factory.last->Copies().size(), 2u);
    EXPECT_EQ(factory.last->Copies()[0].width, 320);
    EXPECT_EQ(factory.last->Copies()[0].height, 240);
    EXPECT_EQ(factory.last->Copies()[0].format, PlatMovieDecoder::Pixels::Rgb565);
}

TEST_F(MovieTest, AFrameNotYetDueIsDrawnAgainWithoutANewCopy)
{
    ASSERT_TRUE(Open(NGfxMovie::kFitStretch));
    movie.Play();
    At(0);
    // Wipes the picture off the page, so that the next update has to draw it again from the pixels
    // it kept. At 50 ms the second frame isn't due, and a second copy would show up in the count.
    ASSERT_TRUE(page->Lock());
    page->FillRect(0, 0, 640, 480);
    page->Unlock();
    At(50);
    EXPECT_TRUE(movie.IsPlaying());
    EXPECT_TRUE(PixelProbe(*page).IsFilled(kPage, 0x1111));
    EXPECT_EQ(factory.last->Copies().size(), 1u);
}

TEST_F(MovieTest, TheEndStopsTheFilmOrStartsItAgainWhenLooping)
{
    ASSERT_TRUE(Open(NGfxMovie::kFitStretch));
    movie.Play();
    At(0);
    // The last millisecond of the film; the next update, at 300, finds it over.
    At(299);
    EXPECT_TRUE(movie.IsPlaying());
    At(300);
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_FALSE(factory.last->Running());

    ASSERT_TRUE(Open(NGfxMovie::kFitStretch));
    movie.SetLooping(true);
    // Play starts at 1000 here, so the film must count its time from Play: its end falls at 1300,
    // and 1310 lies 10 ms into the second round.
    clock.Set(1000);
    movie.Play();
    At(1000);
    At(1250);
    At(1300);
    EXPECT_TRUE(movie.IsPlaying());
    EXPECT_EQ(factory.last->Rewinds(), 1);
    At(1310);
    EXPECT_TRUE(PixelProbe(*page).IsFilled(kPage, 0x1111)) << "the first frame again";
}

TEST_F(MovieTest, UpdateLeavesTheTargetsLocksAsTheyWere)
{
    ASSERT_TRUE(Open(NGfxMovie::kFitStretch));
    movie.Play();
    // The caller already holds two locks. Update may take its own, but has to give back exactly as
    // many, or the caller's count would no longer be 2.
    ASSERT_TRUE(page->Lock());
    ASSERT_TRUE(page->Lock());
    At(0);
    EXPECT_EQ(page->GetLockCount(), 2);
    page->Unlock();
    page->Unlock();
    EXPECT_TRUE(PixelProbe(*page).IsFilled(kPage, 0x1111));
}

TEST_F(MovieTest, NothingIsDrawnWhileStopped)
{
    ASSERT_TRUE(Open(NGfxMovie::kFitStretch));
    // An update before the first Play and one after Stop must both leave the page alone and take
    // no frame from the decoder.
    At(0);
    movie.Play();
    movie.Stop();
    At(10);
    EXPECT_TRUE(PixelProbe(*page).IsFilled(kPage, kBackground));
    EXPECT_TRUE(factory.last->Copies().empty());
}

TEST_F(MovieTest, ADestinationHalfOutsideThePageIsClipped)
{
    ASSERT_TRUE(Open());
    // Only 40 x 20 of the 80 x 40 destination lies on the page. The probes check that this corner
    // is filled and that nothing spills elsewhere, for instance into the next row.
    movie.FitRect(NGfxRect{600, 460, 680, 500}, NGfxMovie::kFitStretch);
    movie.Play();
    At(0);
    PixelProbe probe(*page);
    EXPECT_TRUE(probe.IsFilled({600, 460, 640, 480}, 0x1111));
    EXPECT_TRUE(probe.IsFilled({0, 0, 640, 460}, kBackground));
    EXPECT_TRUE(probe.IsFilled({0, 460, 600, 480}, kBackground));
}

TEST_F(MovieTest, EachFailedStepLogsItsLineAndLeavesNothingPlaying)
{
    struct Case {
        const char* name;
        Step step;
        int code;
        std::string lines;
    };
    // This second line is expected only when the factory fails or the page's format is refused. A
    // failure in one of the decoder's own steps logs a single line.
    const std::string created = "Could not create a CLSID_MultiMediaStream object\n";
    // Codes are logged as the 32-bit pattern of the signed number, so -22 appears as 0xFFFFFFEA.
    // The video stream's line has a wording of its own, without the 0x.
    const Case cases[] = {
        {"file", Step::OpenFile, -1094995529, "m_stream->OpenFile( wPath, 0 )  failed with HRESULT( 0xBEBBB1B7 )\n"},
        {"video stream", Step::VideoStream, -1381258232, "GetMediaStream failed with ADABAC08\n"},
        {"decoder", Step::Decoder, -1128613112,
         "pPrimaryVidStream->QueryInterface( IID_IDirectDrawMediaStream, ( void ** )&pDDStream )  failed with "
         "HRESULT( 0xBCBABB08 )\n"},
        {"frame size", Step::FrameSize, -22,
         "pDDStream->CreateSample( 0, 0, 0, &m_sample )  failed with HRESULT( 0xFFFFFFEA )\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        factory.script.failStep = c.step;
        factory.script.failCode = c.code;
        LogCapture log;
        EXPECT_FALSE(Open());
        EXPECT_EQ(log.Text(), c.lines);
        EXPECT_EQ(movie.GetWidth(), -1);
        // Play after a failed Open must do nothing, and the update after it must leave the page as
        // it was.
        movie.Play();
        EXPECT_FALSE(movie.IsPlaying());
        At(0);
        EXPECT_TRUE(PixelProbe(*page).IsFilled(kPage, kBackground));
    }
    // Without this the last scripted failure would still apply and hide the ones below.
    factory.script.failStep = Step::None;
    {
        LogCapture log;
        // No failure is scripted here: the missing file alone leads to -2, logged as 0xFFFFFFFE.
        EXPECT_FALSE(movie.Open(folder.HostPath("missing.avi").c_str(), page.get(), 1));
        EXPECT_EQ(log.Text(), "m_stream->OpenFile( wPath, 0 )  failed with HRESULT( 0xFFFFFFFE )\n");
    }
    {
        LogCapture log;
        factory.fail = true;
        EXPECT_FALSE(Open());
        EXPECT_EQ(log.Text(), "CoCreateInstance( CLSID_AMMultiMediaStream, 0, CLSCTX_INPROC_SERVER, "
                              "IID_IAMMultiMediaStream, ( void ** )&m_stream )  failed with HRESULT( 0xFFFFFFF4 )\n" +
                                  created);
        // Switched back so that the next blocks get past the factory and fail at their own step.
        factory.fail = false;
    }
    {
        LogCapture log;
        // A 32-bit page is refused at Open, though the film itself could be opened.
        MemSurfaces::Surface deep = surfaces.Make(64, 64, NGfxPixelFormat::kArgb32);
        EXPECT_FALSE(movie.Open(folder.HostPath("film.avi").c_str(), deep.get(), 1));
        EXPECT_EQ(log.Text(), "m_stream->AddMediaStream( directDraw, &MSPID_PrimaryVideo, 0, 0 )  failed with "
                              "HRESULT( 0xFFFFFFEA )\n" +
                                  created);
    }
    {
        LogCapture log;
        factory.script.seekable = false;
        EXPECT_FALSE(Open());
        const std::string text = log.Text();
        // The text between the file name and the message is not compared; rfind from position 0
        // only asks whether the log begins with the name.
        EXPECT_EQ(text.rfind("NGfxDXMovie.cpp ", 0), 0u) << text;
        EXPECT_NE(text.find(": Multimedia stream doesn't support seeking\n"), std::string::npos) << text;
        EXPECT_EQ(movie.GetWidth(), -1);
    }
}

// Without a sound output the film plays silent, the line logged once.
TEST_F(MovieTest, AFilmWithoutSoundOutputPlaysSilent)
{
    factory.script.audioError = -19;
    // Capturing starts before Open, so the comparison covers opening and playing together and a
    // repeated line would fail it.
    LogCapture log;
    ASSERT_TRUE(Open(NGfxMovie::kFitStretch));
    movie.Play();
    At(0);
    At(150);
    EXPECT_EQ(log.Text(),
              "m_stream->AddMediaStream( 0, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, 0 )  failed with HRESULT( "
              "0xFFFFFFED )\n");
    EXPECT_TRUE(PixelProbe(*page).IsFilled(kPage, 0x2222));
}

TEST_F(MovieTest, ADecodingErrorEndsTheFilmWithOneLineEvenWhenLooping)
{
    // Frames count from 0: the first two are drawn and the third, due at 200 ms, fails. Looping
    // must not turn the error into a rewind, and the update at 300 must not log again. The page
    // keeps the last good frame, 0x2222.
    factory.script.failAtFrame = 2;
    ASSERT_TRUE(Open(NGfxMovie::kFitStretch));
    movie.SetLooping(true);
    movie.Play();
    LogCapture log;
    At(0);
    At(100);
    At(200);
    At(300);
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_EQ(log.Text(), "NORVO: Movie: " + folder.HostPath("film.avi") + ": decoding stopped at frame 2.\n");
    EXPECT_TRUE(PixelProbe(*page).IsFilled(kPage, 0x2222));
}

// Names in Windows form reach the file whatever the case of its letters.
TEST_F(MovieTest, FindsTheFileByAWindowsNameWithoutRegardToCase)
{
    folder.MakeFolder("Video");
    folder.WriteFile("Video/logo_QH.avi", "");
    folder.MapAsDrive('M');
    ASSERT_TRUE(movie.Open("M:\\VIDEO\\LOGO_qh.avi", page.get(), 1));
    // The path given to the decoder carries the letters as they are on disk, not as they were
    // asked for.
    EXPECT_EQ(factory.last->OpenedPath(), folder.HostPath("Video/logo_QH.avi"));
}

}  // namespace
