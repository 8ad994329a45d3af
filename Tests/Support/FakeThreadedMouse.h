#pragma once

#include "Sys/NSysInputDeviceSeam.h"
#include "Sys/NSysMouseSeam.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysThreadedMouseSeam.h"

// A mouse with an input thread, as far as the frame can tell. Records every
// call as "mouse.<name>"; acquisition and position are kept as given.
class FakeThreadedMouse : public NSysObject,
                          public NSysThreadedMouseSeam,
                          public NSysInputDeviceSeam,
                          public NSysMouseSeam {
public:
    NSYS_DECLARE_CLASS(FakeThreadedMouse, NSysObject);

    // Calls back once at once, standing for the thread's first notification.
    bool StartThread(Callback callback) override;
    void StopThread() override;
    bool ReadBuffered() override;

    bool IsAcquired() override;
    bool Acquire() override;
    bool Unacquire() override;

    void GetPosition(int32_t& x, int32_t& y) override;
    PlatRect GetClipRect() override;
    bool SetClipRect(const PlatRect& rect) override;
    void SetExclusive(bool exclusive) override;

private:
    bool m_acquired = false;
    PlatRect m_clip{0, 0, 640, 480};
};
