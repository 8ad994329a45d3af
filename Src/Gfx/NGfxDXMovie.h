#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Gfx/NGfxMovie.h"
#include "Plat/PlatMovieDecoder.h"

// A film read by a movie decoder (m_stream) into a sample surface of the
// destination's size, which the back end's BlitFrame copies into the target.
// Pacing follows the engine clock (NSysGetTime).
class NGfxDXMovie : public NGfxMovie {
public:
    NSYS_DECLARE_CLASS(NGfxDXMovie, NGfxMovie);

    NGfxDXMovie();
    ~NGfxDXMovie() override;

    bool Open(const char* path, NGfxSurface* target, int32_t fitMode) override;
    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }
    void Play() override;
    void Stop() override;
    void Update(NGfxSurface* target) override;
    void Rewind() override;

    // Makes m_stream for target; false, with its line, when none can be made.
    virtual bool CreateStream(NGfxSurface* target) = 0;
    // Draws the current frame into the destination rectangle of target.
    virtual void BlitFrame(NGfxSurface* target) = 0;

protected:
    // The stream, sample surface and size go; the film stops.
    void Close();
    // A sample surface of the destination's size in target's format, kept
    // while they stay; false when none can be made.
    [[nodiscard]] bool MakeSampleSurface(NGfxSurface* target);

    std::unique_ptr<PlatMovieDecoder> m_stream;
    std::unique_ptr<NGfxSurface> m_sampleSurface;
    // The frame's rectangle in the sample surface.
    NGfxRect m_sourceRect;
    int32_t m_width = -1;
    int32_t m_height = -1;
    // The decoder moved to a frame that the sample surface does not hold yet.
    bool m_newFrame = false;

private:
    [[nodiscard]] bool OpenStream(const char* path);
    void LogFailedStep(int code);

    std::string m_path;
};
