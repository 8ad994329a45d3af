#pragma once

// One input device as the message pump and activation serve it: taken while
// the application is active, read each pump.
class NSysInputDeviceSeam {
public:
    virtual ~NSysInputDeviceSeam() = default;

    virtual bool IsAcquired() const = 0;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // Takes the device's buffered records.
    virtual void ReadBuffered() = 0;
};
