#pragma once

#include <cstdint>

// What the end of a walk asks of a player character: its goal steps that run
// when it arrives. The player class implements it; a mover whose player test
// is true is one.
class PlayerWalkSteps {
public:
    // The step that asks a suspect the player reached; 0 from the end of a walk.
    virtual void AskSuspectStep(int32_t step) = 0;
    virtual void ClearArrivalFlag() = 0;
    // The player reached its final point after the dog did: moves there,
    // idles and runs the walk-done handling.
    virtual void DoneAtPoint() = 0;

protected:
    ~PlayerWalkSteps() = default;
};
