#pragma once

#include <cstdint>

class RufkinObject;

// The villain as the game controller drives it; its object is in the container.
class WorldVillain {
public:
    // The villain's catching action.
    static constexpr int32_t kActionCatch = 6;

    virtual ~WorldVillain() = default;

    virtual RufkinObject* Object() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetCurrentAction(int32_t action) = 0;
    // Back to its place before the chase.
    virtual void ReturnHome() = 0;
    // The phantom shows itself beside object.
    virtual void AppearAt(RufkinObject* object) = 0;
    // Hidden at its place with nothing left to play, whatever it was doing.
    virtual void Hide() = 0;
};
