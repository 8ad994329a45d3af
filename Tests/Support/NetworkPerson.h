#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>

#include "World/GamePoint.h"

class GameMachine;
class RufkinObject;
class World;

// A person at one machine of a network game, playing its seat by clicks on
// the playfield as the window passes them on, nothing else (the machine's
// headless interface answers the dialogs). In each of its turns it clicks
// the nearest unopened object in view; on its first way to each object it
// clicks the floor again where its player stood a moment before, which a
// slower machine's player may not have left yet, and once that walk ends it
// clicks the object again. An object that three clicks did not open is left.
class NetworkPerson {
public:
    explicit NetworkPerson(GameMachine& machine) noexcept : m_machine(machine) {}

    // What the person does at the start of a frame of its machine: at most
    // one click.
    void Act();

    int32_t ObjectClicks() const noexcept { return m_objectClicks; }
    // Clicks on the floor while the player walked.
    int32_t FloorClicks() const noexcept { return m_floorClicks; }
    // Turns of the person's seat that began.
    int32_t Turns() const noexcept { return m_turns; }

private:
    void ActInTurn(World& world);

    GameMachine& m_machine;
    bool m_inTurn = false;
    int32_t m_turns = 0;
    int32_t m_objectClicks = 0;
    int32_t m_floorClicks = 0;
    // Where the player stood in the last steps of a walk, the latest last.
    std::deque<GamePoint> m_trail;
    const RufkinObject* m_target = nullptr;
    std::map<const RufkinObject*, int32_t> m_clicks;
    std::set<const RufkinObject*> m_walkedBack;
};
