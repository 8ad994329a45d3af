#pragma once

#include <cstdint>

#include "AI/Player_AI.h"
#include "Support/CharacterFixture.h"
#include "Support/TestMachine.h"

class StationaryObject;

// A real computer player at seat 0 of a TestMachine's world: a walk grid of
// 0..640 x 0..320 world pixels, the player at (320, 160) in area 0 with a
// smart brain from the game's brain maker and a started Standard engine.
class GoalFixture : public CharacterFixture {
protected:
    GoalFixture();

    // Another computer player of that kind at seat, in the same area.
    Player_AI* AddComputer(int32_t seat, int32_t kind, int32_t x, int32_t y);
    // Puts the current area and every seat's player in area.
    void SetArea(int32_t area);
    // A visible, selectable sign in the current area leading to area.
    StationaryObject* AddSign(int32_t toArea, int32_t x, int32_t y);

    TestMachine machine;
    TestWorld& game = *machine.world;
    Player_AI* player = nullptr;
};
