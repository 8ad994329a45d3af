#pragma once

#include <cstdint>

// The length of the current frame, from the tick of the one before.
struct WorldFrameClock {
    // The first frame's length, which has no frame before it to measure from.
    static constexpr int32_t kFirstFrameMs = 5;

    int32_t frameMs = kFirstFrameMs;
    uint32_t lastFrameTime = 0;
    bool haveFrameTime = false;
};
