#pragma once

#include <cstdint>

#include "Support/FakeUiShell.h"

// The recorded shell with films that take time: a film that opens plays for
// filmFrames frames, each Tick one frame, as a decoder would show it.
class FilmShell : public FakeUiShell {
public:
    bool PlayFile(const char* fileName, int32_t mode) override
    {
        return Started(FakeUiShell::PlayFile(fileName, mode));
    }
    bool PlayFramed(const char* frameImage, const char* fileName, int32_t mode, const NGfxRect& rect) override
    {
        return Started(FakeUiShell::PlayFramed(frameImage, fileName, mode, rect));
    }
    bool IsPlaying() const override { return m_framesLeft > 0; }
    void Tick() noexcept
    {
        if (m_framesLeft > 0)
            --m_framesLeft;
    }

    int32_t filmFrames = 30;

private:
    bool Started(bool opens) noexcept
    {
        if (opens)
            m_framesLeft = filmFrames;
        return opens;
    }

    int32_t m_framesLeft = 0;
};
