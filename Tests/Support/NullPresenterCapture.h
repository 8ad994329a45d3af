#pragma once

#include "Plat/PlatNullPresenter.h"
#include "Plat/PlatPresenter.h"

// While it lives, presenters are null presenters; the last one made is kept
// for the test to read (the display interface owns it).
class NullPresenterCapture {
public:
    NullPresenterCapture();
    ~NullPresenterCapture();
    NullPresenterCapture(const NullPresenterCapture&) = delete;
    NullPresenterCapture& operator=(const NullPresenterCapture&) = delete;

    // Null before the first presenter was made.
    PlatNullPresenter* Last() const noexcept { return m_last; }
    int32_t Made() const noexcept { return m_made; }

private:
    PlatPresenter::Factory m_previous;
    PlatNullPresenter* m_last = nullptr;
    int32_t m_made = 0;
};
