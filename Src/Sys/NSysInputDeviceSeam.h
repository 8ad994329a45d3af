#pragma once

// An input device as the message pump keeps it: acquired while the program
// is active, its buffered records read once per pass.
class NSysInputDeviceSeam {
public:
    virtual ~NSysInputDeviceSeam() = default;

    virtual bool IsAcquired() = 0;
    virtual bool Acquire() = 0;
    virtual bool Unacquire() = 0;
    // Turns the device's waiting records into events; false when none were read.
    virtual bool ReadBuffered() = 0;
};
