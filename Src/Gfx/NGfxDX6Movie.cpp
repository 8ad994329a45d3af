/*
 * Turns decoded film frames into pixels on a 16-bit target. CreateStream makes the decoder and
 * refuses a target whose format the decoder cannot write; the base class then opens the film, and
 * its Update calls BlitFrame to draw. BlitFrame converts into the sample surface first and copies
 * that to the target, so a frame that stays on screen is blitted again without being converted
 * again.
 */
#include "Gfx/NGfxDX6Movie.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "Gfx/NGfxSurface.h"
#include "Plat/PlatFFmpegMovie.h"
#include "Sys/NSysLog.h"

namespace {

NGfxDX6Movie::DecoderFactory& Factory()
{
    static NGfxDX6Movie::DecoderFactory factory;
    return factory;
}

std::unique_ptr<PlatMovieDecoder> MakeDecoder()
{
    if (Factory())
        return Factory()();
    return std::make_unique<PlatFFmpegMovie>();
}

// The decoder's pixels for a surface format: the display's two 16-bit ones.
std::optional<PlatMovieDecoder::Pixels> PixelsOf(const NGfxSurface& surface)
{
    if (!surface.GetDesc().Has(NGfxSurfaceDesc::kPixelFormat))
        return std::nullopt;
    switch (surface.GetDesc().pixelFormatId) {
    case NGfxPixelFormat::kRgb565:
        return PlatMovieDecoder::Pixels::Rgb565;
    case NGfxPixelFormat::kRgb555:
        return PlatMovieDecoder::Pixels::Rgb555;
    default:
        return std::nullopt;
    }
}

}  // namespace

NGfxDX6Movie::DecoderFactory NGfxDX6Movie::SetDecoderFactory(DecoderFactory factory)
{
    // After the swap the parameter holds the factory replaced, so the caller can put it back
    // later.
    std::swap(Factory(), factory);
    return factory;
}

bool NGfxDX6Movie::CreateStream(NGfxSurface* target)
{
    m_stream = MakeDecoder();
    if (!m_stream) {
        NSysLog("CoCreateInstance( CLSID_AMMultiMediaStream, 0, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream, ( "
                "void ** )&m_stream )  failed with HRESULT( 0x%8.8X )\n",
                uint32_t(-ENOMEM));
        return false;
    }
    // Refused before a file is opened, because BlitFrame could draw nothing into such a target.
    if (target == nullptr || !PixelsOf(*target)) {
        NSysLog("m_stream->AddMediaStream( directDraw, &MSPID_PrimaryVideo, 0, 0 )  failed with HRESULT( 0x%8.8X )\n",
                uint32_t(-EINVAL));
        m_stream.reset();
        return false;
    }
    return true;
}

void NGfxDX6Movie::BlitFrame(NGfxSurface* target)
{
    const std::optional<PlatMovieDecoder::Pixels> pixels = PixelsOf(*target);
    if (!pixels || !MakeSampleSurface(target))
        return;
    NGfxSurface& sample = *m_sampleSurface;
    // Memory surfaces publish their pixels only while locked.
    if (!sample.Lock())
        return;
    if (m_newFrame) {
        const NGfxSurfaceDesc& desc = sample.GetDesc();
        // A successful copy clears the mark. A failed one leaves it set, so nothing is blitted now
        // and the next call tries again.
        m_newFrame =
            !m_stream->CopyFrame(desc.GetMemory(), int32_t(desc.pitch), sample.GetWidth(), sample.GetHeight(), *pixels);
    }
    if (!m_newFrame && target->Lock()) {
        target->Blit(m_destRect.left, m_destRect.top, &sample, NGfxRect{0, 0, sample.GetWidth(), sample.GetHeight()},
                     0);
        target->Unlock();
    }
    sample.Unlock();
}
