#pragma once

#include <cstdint>

// The film player as the menus start and watch it.
class UiMovies {
public:
    virtual ~UiMovies() = default;

    // Plays a film of the video folder at once, with the fit mode; false when
    // it does not open.
    virtual bool PlayFile(const char* fileName, int32_t mode) = 0;
    virtual bool IsPlaying() const = 0;
};
