#pragma once

#include <cstdint>

// The sound interface as the application frame opens it.
class NSysSoundInterfaceSeam {
public:
    virtual ~NSysSoundInterfaceSeam() = default;

    // False when the output cannot be opened; the program then runs silent.
    virtual bool Open(int32_t rate, int32_t bits, bool stereo, int32_t channels) = 0;
    // The application lets go of the output while it is inactive or changes
    // its display mode, and takes it back after.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};
