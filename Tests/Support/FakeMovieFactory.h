#pragma once

#include "Gfx/NGfxDX6Movie.h"
#include "Support/FakeMovieDecoder.h"

// Films opened while it lives get a fake decoder playing script; the factory
// before it comes back when it goes.
class FakeMovieFactory {
public:
    FakeMovieFactory();
    ~FakeMovieFactory();
    FakeMovieFactory(const FakeMovieFactory&) = delete;
    FakeMovieFactory& operator=(const FakeMovieFactory&) = delete;

    FakeMovieDecoder::Script script;
    // Makes no decoder at all.
    bool fail = false;
    // The decoder made last (owned by its film), or null.
    FakeMovieDecoder* last = nullptr;

private:
    NGfxDX6Movie::DecoderFactory m_previous;
};
