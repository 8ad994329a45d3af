/*
 * Runs a film from opening to its end and leaves the drawing to a back end. Open makes the stream,
 * opens the file, fits the picture to the target's view and makes the sample surface; a failed
 * step closes what was built. Play, Stop and Rewind pass the clock to the decoder, and Update asks
 * it for the frame due now, then calls BlitFrame. m_newFrame links the two: it is set when the
 * decoder moves on or the sample surface is made anew, and cleared once the sample holds the
 * frame.
 */
#include "Gfx/NGfxDXMovie.h"

#include <cerrno>
#include <utility>

#include "Gfx/NGfxMemSurface.h"
#include "Gfx/NGfxSurface.h"
#include "Plat/PlatHostPath.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysLog.h"

namespace {

// This file's name, as the seeking line gives it.
constexpr const char* kSourceName = "NGfxDXMovie.cpp";

}  // namespace

NGfxDXMovie::NGfxDXMovie() = default;

NGfxDXMovie::~NGfxDXMovie()
{
    Close();
}

// Open calls this both to start afresh and to back out of a failure, so it has to work on a
// half-built film. The size goes back to -1, which GetWidth and GetHeight answer while no film is
// open.
void NGfxDXMovie::Close()
{
    m_stream.reset();
    m_sampleSurface.reset();
    m_sourceRect = {};
    m_width = -1;
    m_height = -1;
    m_newFrame = false;
    m_playing = 0;
}

bool NGfxDXMovie::Open(const char* path, NGfxSurface* target, int32_t fitMode)
{
    Close();
    if (!CreateStream(target)) {
        NSysLog("Could not create a CLSID_MultiMediaStream object\n");
        return false;
    }
    if (!OpenStream(path)) {
        Close();
        return false;
    }
    m_width = m_stream->Width();
    m_height = m_stream->Height();
    m_sourceRect.Set(0, 0, m_width, m_height);
    // Has to come before MakeSampleSurface, which takes its size from the destination rectangle.
    FitRect(target->GetViewRect(), fitMode);
    if (!MakeSampleSurface(target)) {
        NSysLog("m_sample->GetSurface( &m_sampleSurface, &m_sourceRect )  failed with HRESULT( 0x%8.8X )\n",
                uint32_t(-ENOMEM));
        Close();
        return false;
    }
    // Rewind depends on seeking, so a film without it is refused even if it would never loop.
    if (!m_stream->Seekable()) {
        NSysLog("%s %d: Multimedia stream doesn't support seeking\n", kSourceName, __LINE__);
        Close();
        return false;
    }
    return true;
}

bool NGfxDXMovie::OpenStream(const char* path)
{
    // Kept as the caller gave it for the log line in Update; a null path becomes an empty one.
    m_path = path != nullptr ? path : "";
    std::string hostPath;
    const int missing = PlatHostPath::Resolve(m_path.c_str(), hostPath);
    if (missing != 0) {
        // The code is logged negated: 2 appears as 0xFFFFFFFE.
        NSysLog("m_stream->OpenFile( wPath, 0 )  failed with HRESULT( 0x%8.8X )\n", uint32_t(-missing));
        return false;
    }
    const int code = m_stream->Open(hostPath);
    if (code != 0) {
        LogFailedStep(code);
        return false;
    }
    // The film plays on without its sound.
    if (const int audio = m_stream->AudioError(); audio != 0)
        NSysLog("m_stream->AddMediaStream( 0, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, 0 )  failed with "
                "HRESULT( 0x%8.8X )\n",
                uint32_t(audio));
    return true;
}

void NGfxDXMovie::LogFailedStep(int code)
{
    const uint32_t hex = uint32_t(code);
    // The decoder remembers which step failed. None shares the OpenFile line, so a failure without
    // a named step is still logged.
    switch (m_stream->FailedStep()) {
    case PlatMovieDecoder::Step::VideoStream:
        NSysLog("GetMediaStream failed with %X\n", hex);
        break;
    case PlatMovieDecoder::Step::Decoder:
        NSysLog("pPrimaryVidStream->QueryInterface( IID_IDirectDrawMediaStream, ( void ** )&pDDStream )  failed "
                "with HRESULT( 0x%8.8X )\n",
                hex);
        break;
    case PlatMovieDecoder::Step::FrameSize:
        NSysLog("pDDStream->CreateSample( 0, 0, 0, &m_sample )  failed with HRESULT( 0x%8.8X )\n", hex);
        break;
    case PlatMovieDecoder::Step::OpenFile:
    case PlatMovieDecoder::Step::None:
        NSysLog("m_stream->OpenFile( wPath, 0 )  failed with HRESULT( 0x%8.8X )\n", hex);
        break;
    }
}

bool NGfxDXMovie::MakeSampleSurface(NGfxSurface* target)
{
    const NGfxRect& dest = m_destRect;
    const uint32_t format = target->GetDesc().pixelFormatId;
    // BlitFrame may ask on every update, so a surface of the same width, height and format is kept
    // with its pixels.
    if (m_sampleSurface && m_sampleSurface->GetWidth() == dest.Width() &&
        m_sampleSurface->GetHeight() == dest.Height() && m_sampleSurface->GetDesc().pixelFormatId == format)
        return true;
    m_sampleSurface.reset();
    // A new surface holds no picture, so the current frame must be converted again even if the
    // decoder stays on it.
    m_newFrame = true;
    if (dest.IsEmpty() || dest.Width() > PlatMovieDecoder::kMaxSide || dest.Height() > PlatMovieDecoder::kMaxSide)
        return false;
    // Held by the film, not tracked by the interface: a new display mode
    // does not take it away.
    auto sample = std::make_unique<NGfxMemSurface>(target->GetInterface());
    if (!sample->Create(NGfxSurfaceDesc(uint32_t(dest.Width()), uint32_t(dest.Height()), format)))
        return false;
    m_sampleSurface = std::move(sample);
    return true;
}

void NGfxDXMovie::Play()
{
    if (!m_stream)
        return;
    m_stream->Run(NSysGetTime());
    m_playing = 1;
}

void NGfxDXMovie::Stop()
{
    if (m_stream)
        m_stream->Stop(NSysGetTime());
    m_playing = 0;
}

void NGfxDXMovie::Rewind()
{
    if (!m_stream)
        return;
    // A film that cannot be read from its start again has ended.
    if (m_stream->Rewind(NSysGetTime()) != 0)
        m_playing = 0;
}

void NGfxDXMovie::Update(NGfxSurface* target)
{
    if (!m_playing || !m_stream || target == nullptr)
        return;
    const PlatMovieDecoder::Frame frame = m_stream->NextFrame(NSysGetTime());
    // Decoding that broke off is tested before looping, since a rewind could run into the same
    // spot again and again. A negative StoppedAtFrame means the plain end, which rewinds or stops.
    // Nothing is drawn in this call either way.
    if (frame == PlatMovieDecoder::Frame::End) {
        if (const int32_t stoppedAt = m_stream->StoppedAtFrame(); stoppedAt >= 0) {
            NSysLog("NORVO: Movie: %s: decoding stopped at frame %d.\n", m_path.c_str(), stoppedAt);
            Stop();
        } else if (m_looping) {
            Rewind();
        } else {
            Stop();
        }
        return;
    }
    // When no new frame is due the mark keeps its value, and the blit below repaints the sample as
    // it is.
    if (frame == PlatMovieDecoder::Frame::New)
        m_newFrame = true;
    // The frame is drawn with the target's lock count as the blit needs it,
    // then the caller's locks are put back. A target lost meanwhile stays
    // unlocked; the caller's unlocks are then ignored.
    const int32_t locks = target->GetLockCount();
    // With two locks held this unlocks twice, draws, then locks twice, so BlitFrame starts from an
    // unlocked target.
    for (int32_t i = 0; i < locks; ++i)
        target->Unlock();
    BlitFrame(target);
    for (int32_t i = 0; i < locks; ++i)
        static_cast<void>(target->Lock());
}
