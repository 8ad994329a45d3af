#pragma once

#include <cstdint>

#include "Sys/NSysObject.h"
#include "Sys/NSysSoundInterfaceSeam.h"

// A sound interface that records how it was opened, paused and resumed.
class FakeSoundInterface : public NSysObject, public NSysSoundInterfaceSeam {
public:
    NSYS_DECLARE_CLASS(FakeSoundInterface, NSysObject);

    bool Open(int32_t rate, int32_t bits, bool stereo, int32_t channels) override;
    void Pause() override;
    void Resume() override;
};
