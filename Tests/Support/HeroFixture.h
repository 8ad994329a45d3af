#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Support/CharacterFixture.h"
#include "Support/FakeClock.h"
#include "Support/ScriptedRand.h"

class RufkinObject;

// The character fixture with the villain's and the dog's types, a fake engine
// clock for their animations and frames of 100 ms: at 10 frames a second an
// update shows one animation frame. The presentation generator is scripted
// (draws 0 unless a test pushes others).
class HeroFixture : public CharacterFixture {
protected:
    // A walk-grid tile.
    struct Tile {
        int32_t x;
        int32_t y;
        bool operator==(const Tile&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Tile& tile)
        {
            return out << "(" << tile.x << "," << tile.y << ")";
        }
    };

    HeroFixture();

    static Tile TileOf(const RufkinObject& object);
    // Puts a holder of the always-blocking bit on a tile, or takes it off.
    void Block(Tile tile);
    void Unblock(Tile tile);

    struct Range {
        uint16_t first;
        uint16_t last;
        int32_t frames;
    };
    // A character type (idle 1-8, walking and running 49-64, two frames
    // each) with the ranges added, every frame on a one-tile floor box.
    static TypeDescription TypeWith(const std::string& name, const std::vector<Range>& ranges);
    // Appear, vanish and catch 110-133, two frames each.
    static TypeDescription VillainType();
    // States 7 (81-88) with two frames; the stop and start animations
    // 138-153 with four.
    static TypeDescription DogType();

    // One frame: the clock moves a frame on and the character updates.
    void Tick(RufkinObject& character);

    FakeClock clock{1000};
    ScriptedRand rand;
};
