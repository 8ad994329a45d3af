/*
 * Swaps in a factory that reads script and fail at each call, so a test may change them between
 * films.
 */
#include "Support/FakeMovieFactory.h"

FakeMovieFactory::FakeMovieFactory()
{
    m_previous = NGfxDX6Movie::SetDecoderFactory([this]() -> std::unique_ptr<PlatMovieDecoder> {
        if (fail)
            return nullptr;
        auto decoder = std::make_unique<FakeMovieDecoder>(script);
        last = decoder.get();
        return decoder;
    });
}

FakeMovieFactory::~FakeMovieFactory()
{
    NGfxDX6Movie::SetDecoderFactory(std::move(m_previous));
}
