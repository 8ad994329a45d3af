/*
 * Swaps in a factory that counts and remembers the presenters it makes, and puts the previous
 * factory back at the end.
 */
#include "Support/NullPresenterCapture.h"

NullPresenterCapture::NullPresenterCapture()
{
    m_previous = PlatPresenter::SetFactory([this] {
        auto presenter = std::make_unique<PlatNullPresenter>();
        m_last = presenter.get();
        ++m_made;
        return presenter;
    });
}

NullPresenterCapture::~NullPresenterCapture()
{
    PlatPresenter::SetFactory(std::move(m_previous));
}
