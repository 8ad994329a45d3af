#pragma once

#include <cstdint>

#include "Sys/NSysRef.h"
#include "World/AnimationHandle.h"

// One animation of an object type: its id, its flags and its handle.
struct BaseObjectAnimation {
    // Loaded when an object first selects it, not with the type.
    static constexpr int32_t kLazy = 0x1;

    uint16_t id = 0;
    int32_t flags = 0;
    NSysRef<AnimationHandle> handle;
};
