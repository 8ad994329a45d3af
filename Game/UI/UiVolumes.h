#pragma once

#include <cstdint>

// The sound interface's two volumes, 0-127.
class UiVolumes {
public:
    virtual ~UiVolumes() = default;

    virtual void SetCdVolume(int32_t volume) = 0;
    virtual void SetMasterVolume(int32_t volume) = 0;
};
