#pragma once

#include <cstdint>

class BrainPlayer;
class RufkinObject;
class TurnState;

// One think of a brain: the budget and the costs of the turn in points or in
// milliseconds, and the ways a think ends (a goal pushed, the turn ended).
// A think pushes one goal at most; every step that ends it returns true.
class BrainThink {
public:
    enum Sound : bool { silent = false, withSound = true };

    BrainThink(BrainPlayer& player, TurnState& engine, bool timed) noexcept
        : m_player(player), m_engine(engine), m_timed(timed)
    {
    }

    // The snack rule of the smart and easy brains alike: enough snacks for
    // the clues known.
    static bool SnackPolicy(const BrainPlayer& player);

    // False unless the turn waits for the player's action; reads the budget
    // and lets the engine check it.
    bool Begin();

    bool Timed() const noexcept { return m_timed; }
    int32_t Budget() const noexcept { return m_budget; }
    int32_t EngineState() const;
    BrainPlayer& Player() const noexcept { return m_player; }

    // The costs in the budget's unit.
    int32_t AreaSignCost() const;
    int32_t SuspectCost() const;
    int32_t TrapComponentCost() const;
    int32_t ActionCost() const;
    int32_t TrapCost() const;
    int32_t RedHerringCost() const;

    // Logs a line of the brains' own whose one "%s" stands for the name of
    // the player at slot.
    static void LogNamed(const char* line, int32_t slot);

    // Appends the goal, plays the goal sample when asked and logs the line
    // with the player's name; true.
    bool Push(int32_t goal, Sound sound, const char* line);
    // The same for a goal whose object the think made the pending pick: the
    // goal's handler picks anew, so the pick is cleared again.
    bool PushPicked(int32_t goal, Sound sound, const char* line);
    // Picks object and pushes the goal when the pick check accepts it.
    bool PickAndPush(RufkinObject* object, int32_t goal, const char* line);
    // The route's first hop towards area; the goal area becomes area and
    // goal 3 is pushed (silent, the route log only).
    bool RouteTo(int32_t area, const char* routeLine);
    // A rare piece that the player dropped, remembered in another area (in
    // any area when anyArea): the route there when the budget pays an area
    // sign, else the nearest seeded object, else the turn ends. The piece is
    // forgotten after.
    bool DroppedRarePieceStep(bool anyArea, const char* pickLine);
    void EndTurn();
    // Unless the turn already ends: logs the line and ends the turn (true).
    bool ApplySnacks(const char* line);

private:
    BrainPlayer& m_player;
    TurnState& m_engine;
    bool m_timed;
    int32_t m_budget = 0;
};
