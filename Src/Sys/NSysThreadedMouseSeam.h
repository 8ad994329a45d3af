#pragma once

// A mouse that runs an input thread of its own, which calls back on every
// notification so the pointer moves at the mouse's rate, not the frame rate.
class NSysThreadedMouseSeam {
public:
    using Callback = void (*)();

    virtual ~NSysThreadedMouseSeam() = default;

    virtual bool StartThread(Callback callback) = 0;
    // Ends the thread and waits for it; no callback comes after.
    virtual void StopThread() = 0;
    // Takes the device's buffered records (the callback does it first);
    // false when none were read.
    virtual bool ReadBuffered() = 0;
};
