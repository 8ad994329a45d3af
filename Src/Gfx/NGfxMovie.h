#pragma once

#include <cstdint>

#include "Gfx/NGfxRect.h"
#include "Sys/NSysObject.h"

class NGfxSurface;

// A film played into a surface of the display, normally the back page: its
// destination rectangle there, whether it plays, and whether its end starts
// it again. Update both takes the film's next frame and draws it.
class NGfxMovie : public NSysObject {
public:
    NSYS_DECLARE_CLASS(NGfxMovie, NSysObject);

    // Fit modes: the film's size at the rectangle's top-left, its size
    // centred (both shrunk to fit, never enlarged), or the whole rectangle.
    static constexpr int32_t kFitTopLeft = 0;
    static constexpr int32_t kFitCentred = 1;
    static constexpr int32_t kFitStretch = 2;

    // path in Windows form; true when the film is ready to play into target.
    virtual bool Open(const char* path, NGfxSurface* target, int32_t fitMode) = 0;
    // The frame size; -1 until a film is open.
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Draws the current frame into target while playing; at the film's end
    // it stops, or starts again when looping.
    virtual void Update(NGfxSurface* target) = 0;
    // Kept for the order of the operations: does nothing.
    virtual void Idle() {}
    virtual void Rewind() = 0;

    // The destination becomes the film's size fitted into rect by mode (kFit*);
    // other modes leave it.
    void FitRect(const NGfxRect& rect, int32_t mode);

    const NGfxRect& GetDestRect() const noexcept { return m_destRect; }
    bool IsPlaying() const noexcept { return m_playing != 0; }
    bool IsLooping() const noexcept { return m_looping != 0; }
    void SetLooping(bool looping) noexcept { m_looping = looping ? 1 : 0; }

protected:
    NGfxRect m_destRect;
    uint8_t m_playing = 0;
    uint8_t m_looping = 0;
};
