#pragma once

#include <cstdint>

struct NGfxRect;

// The film player as the menus start and watch it.
class UiMovies {
public:
    virtual ~UiMovies() = default;

    // Plays a film of the video folder at once, with the fit mode; false when
    // it does not open.
    virtual bool PlayFile(const char* fileName, int32_t mode) = 0;
    // Covers both display pages with the picture, so that either page shows
    // it around the film, then plays the film at once, opened with the mode
    // and fitted top-left into rect; false when it does not open.
    virtual bool PlayFramed(const char* frameImage, const char* fileName, int32_t mode, const NGfxRect& rect) = 0;
    virtual bool IsPlaying() const = 0;
    // Once a frame while a dialog keeps a film going: the next queued film
    // when this one ended, or a skip on a key or a button.
    virtual void Update() = 0;
};
