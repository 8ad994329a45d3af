#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "World/GamePoint.h"

class RealUi;
class RufkinObject;
class World;

// One seat of a single-machine game played as a person plays it, through the
// World's own clicks on the playfield: objects, the suspect, trap pieces,
// signs, manholes and the floor in turn, the villain's spawn first while the
// phantom shows, and in a chase the lit tiles in their order (or, in some
// chases, a wrong one). With nothing left to try on the playfield it walks
// towards a pickable off it, and once nothing is left anywhere it tries its
// clicks again (a walk cut short, a piece refused): a person does not wander
// off for good. It clicks at a person's pace once its player stands
// waiting, and what it chooses follows from the game alone: a game loaded at
// an end of turn and the game that went on click alike.
//
// In the program's interface its clicks go through the window manager, and
// each dialog the game puts to it in its turn it reads for a while, then
// closes by one of its buttons as a person would: asks the suspect now and
// then, spins or declines a wheel, picks a player for the chaos wheel,
// starts and goes on through a chase. Headless, the interface answers them
// at once.
class PersonSeat {
public:
    // real: the program's interface the game plays in, null for headless.
    PersonSeat(int32_t seat, RealUi* real) : m_seat(seat), m_real(real) {}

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
        int32_t readFrames = 0;
        int32_t answers = 0;
        // The pickable off the playfield the floor clicks head for.
        std::pair<int32_t, size_t> heading{-1, 0};
    };

    // A dialog of the program's interface waits for the person: true while
    // one is current, which it answers once it has read it.
    bool Answer();
    void Chase(World& world);
    // The nearest pickable in view whose cursor kind is one of kinds (and,
    // with spawnOnly, an unopened object that holds the villain's spawn).
    std::optional<Target> Nearest(World& world, std::initializer_list<int32_t> kinds, bool spawnOnly) const;
    // Some point of the object's pick boxes lies on the playfield.
    static bool OnPlayfield(World& world, const RufkinObject& object);
    // The nearest pickable off the playfield not yet tried this turn.
    const RufkinObject* Unseen(World& world);
    // The floor a few steps from the player, a way that changes with each click.
    std::optional<GamePoint> Floor(World& world);
    void Click(World& world, GamePoint screen);

    int32_t m_seat;
    RealUi* m_real;
    Turn m_turn;
};
