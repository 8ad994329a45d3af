#pragma once

#include <cstdint>

class RufkinObject;

// A suspect as the game controller drives it; the suspect class implements
// it. The object is owned by the game controller.
class WorldSuspect {
public:
    virtual ~WorldSuspect() = default;

    virtual RufkinObject* Object() = 0;
    virtual bool WalkTo(int32_t x, int32_t y) = 0;
    virtual void ClearPendingWalk() = 0;
    virtual void SetMotionState(int32_t state, bool restart) = 0;
    // Starts for go-to point index as a remote order.
    virtual void StartGoToPoint(int32_t index) = 0;
    // Stops its idle talk: it may no longer act on its own.
    virtual void StopIdleTalk() = 0;
    // The sample of one of its voice lines.
    virtual int32_t PickVoiceSample(int32_t line) = 0;
};
