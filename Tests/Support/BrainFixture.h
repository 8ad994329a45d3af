#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "Rules/TurnEngine.h"
#include "Support/FakeBrainPlayer.h"
#include "Support/FakeTurnContext.h"

// A brain's surroundings: a computer player at seat 0 of a real turn engine
// (variant 0 counts points, 2 counts milliseconds) waiting for its action.
// The budget setters keep the engine's view and the brain's alike.
class BrainFixture {
public:
    explicit BrainFixture(int32_t variant = 0);

    void SetPoints(int8_t points);
    void SetTime(int32_t ms);
    int32_t State() const { return engine->State(); }

    // The first generator state (from 1 up) whose next percent draws fall,
    // one by one, in the given inclusive ranges.
    static uint32_t StateForPercents(std::initializer_list<std::pair<int32_t, int32_t>> ranges);

    FakeTurnContext context;
    std::unique_ptr<TurnEngine> engine;
    FakeBrainPlayer player;
};
