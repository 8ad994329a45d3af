#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "World/GamePoint.h"

class World;

// One seat of a single-machine game played as a person plays it, through the
// World's own clicks on the playfield: objects, the suspect, trap pieces,
// signs, manholes and the floor in turn, the villain's spawn first while the
// phantom shows, and in a chase the lit tiles in their order (or, in some
// chases, a wrong one). It clicks at a person's pace once its player stands
// waiting, and what it chooses follows from the game alone: a game loaded at
// an end of turn and the game that went on click alike.
class PersonSeat {
public:
    explicit PersonSeat(int32_t seat) : m_seat(seat) {}

    int32_t Seat() const noexcept { return m_seat; }
    // After each frame: at most one click.
    void Act(World& world);

private:
    struct Target {
        // The area and the index among its pickables.
        std::pair<int32_t, size_t> key;
        GamePoint point;
    };
    // What a turn remembers; a turn of another seat forgets it.
    struct Turn {
        int32_t clicks = 0;
        int32_t readyFrames = 0;
        std::set<std::pair<int32_t, size_t>> tried;
        int32_t chaseClicks = 0;
        int32_t chaseFrames = 0;
    };

    void Chase(World& world);
    // The nearest pickable in view whose cursor kind is one of kinds (and,
    // with spawnOnly, an unopened object that holds the villain's spawn).
    std::optional<Target> Nearest(World& world, std::initializer_list<int32_t> kinds, bool spawnOnly) const;
    // The floor a few steps from the player, a way that changes with each click.
    std::optional<GamePoint> Floor(World& world) const;
    static void Click(World& world, GamePoint screen);

    int32_t m_seat;
    Turn m_turn;
};
