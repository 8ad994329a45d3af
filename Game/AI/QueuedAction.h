#pragma once

#include <cstdint>

#include "World/RufkinObject.h"

// One step of a pick's or a turn's little scripted sequence, played in order
// by the game controller's action queue.
struct QueuedAction {
    enum Type : int32_t { typeAnimation = 0, typeHide = 1, typeShow = 2, typeSound = 3, typeNothing = 4 };
    static constexpr int32_t kNoAnimation = RufkinObject::kNoAnimationId;
    static constexpr int32_t kNoSound = 268;

    int32_t type = typeNothing;
    RufkinObject* object = nullptr;
    int32_t animation = kNoAnimation;
    int32_t sound = kNoSound;
    // A sound step dropped when the help dialog is current at its turn.
    uint8_t skip = 0;

    friend bool operator==(const QueuedAction&, const QueuedAction&) = default;
};
