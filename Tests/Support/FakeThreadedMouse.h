#pragma once

#include "Sys/NSysObject.h"
#include "Sys/NSysThreadedMouseSeam.h"

// A mouse with an input thread, as far as the frame can tell.
class FakeThreadedMouse : public NSysObject, public NSysThreadedMouseSeam {
public:
    NSYS_DECLARE_CLASS(FakeThreadedMouse, NSysObject);

    // Calls back once at once, standing for the thread's first notification.
    bool StartThread(Callback callback) override;
    void ReadBuffered() override;
};
