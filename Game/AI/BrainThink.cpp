/*
 * Carries out the steps by which a brain's think ends: a goal pushed to the player or the turn
 * ended through the engine. Begin must succeed first, because it takes the budget that
 * DroppedRarePieceStep weighs against the costs. Goals tied to an object go from PickAndPush
 * through PushPicked to Push, while RouteTo pushes its goal directly.
 */
#include "AI/BrainThink.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "AI/BrainPlayer.h"
#include "AI/TurnState.h"
#include "Sys/NSysLog.h"

bool BrainThink::SnackPolicy(const BrainPlayer& player)
{
    const int32_t c = player.PolicyClueCount();
    const int32_t snacks = player.Snacks();
    // The comparisons are strict, so two known clues need three snacks; a count above 3 gives
    // false.
    return (c <= 1 && snacks > 3) || (c == 2 && snacks > 2) || (c == 3 && snacks > 1);
}

void BrainThink::LogNamed(const char* line, int32_t slot)
{
    // The log's own limit; longer lines are cut.
    char text[512];
    // The name is spliced in by hand at the first "%s", so other percent signs in the line stay
    // plain text. Without a "%s" the substr below takes the whole line.
    const std::string_view format(line);
    const size_t at = format.find("%s");
    const std::string_view name = at == std::string_view::npos ? "" : BrainPlayer::PlayerName(slot);
    const std::string_view before = format.substr(0, at);
    const std::string_view after = at == std::string_view::npos ? "" : format.substr(at + 2);
    size_t used = 0;
    for (const std::string_view part : {before, name, after}) {
        // One byte is held back for the terminator; once the buffer is full, n is 0 for the parts
        // that remain.
        const size_t n = std::min(part.size(), sizeof(text) - 1 - used);
        std::memcpy(text + used, part.data(), n);
        used += n;
    }
    text[used] = '\0';
    NSysLog("%s", text);
}

bool BrainThink::Begin()
{
    if (m_engine.State() != TurnState::stateWaiting)
        return false;
    // Copied before the engine's check; the think goes on with this copy, not with the player's
    // live value.
    m_budget = m_timed ? m_player.TimeLeft() : m_player.MovePoints();
    m_engine.CheckBudget();
    return true;
}

int32_t BrainThink::EngineState() const
{
    return m_engine.State();
}

int32_t BrainThink::AreaSignCost() const
{
    // The same flag chose the budget in Begin, so points are compared with points and milliseconds
    // with milliseconds, here and in the costs below.
    return m_timed ? m_engine.AreaSignTime() : m_engine.AreaSignCost();
}
int32_t BrainThink::SuspectCost() const
{
    return m_timed ? m_engine.SuspectTime() : m_engine.SuspectCost();
}
int32_t BrainThink::TrapComponentCost() const
{
    return m_timed ? m_engine.TrapComponentTime() : m_engine.TrapComponentCost();
}
int32_t BrainThink::ActionCost() const
{
    return m_timed ? m_engine.ActionTime() : m_engine.ActionCost();
}
int32_t BrainThink::TrapCost() const
{
    return m_timed ? m_engine.TrapTime() : m_engine.TrapCost();
}
int32_t BrainThink::RedHerringCost() const
{
    return m_timed ? m_engine.RedHerringTime() : m_engine.RedHerringCost();
}

bool BrainThink::Push(int32_t goal, Sound sound, const char* line)
{
    m_player.PushGoal(goal);
    if (sound == withSound)
        m_player.PlayGoalSample();
    LogNamed(line, m_player.Slot());
    return true;
}

bool BrainThink::PushPicked(int32_t goal, Sound sound, const char* line)
{
    Push(goal, sound, line);
    m_player.ClearPendingPick();
    return true;
}

bool BrainThink::PickAndPush(RufkinObject* object, int32_t goal, const char* line)
{
    // The order matters: a null object is not offered to the pick check, and a refused pick pushes
    // no goal.
    return object && m_player.TryPick(object) && PushPicked(goal, withSound, line);
}

bool BrainThink::RouteTo(int32_t area, const char* routeLine)
{
    // If the player already stands in the area no hop is added, yet the goal area is set and goal
    // 3 pushed all the same.
    BrainPlayer::RouteNextHop(m_player.PlayerArea(), area, m_player.Route());
    NSysLog("%s", routeLine);
    m_player.SetGoalArea(area);
    m_player.PushGoal(3);
    return true;
}

bool BrainThink::DroppedRarePieceStep(bool anyArea, const char* pickLine)
{
    const int32_t area = m_player.DroppedRarePieceArea();
    if (area == kNoArea)
        return false;
    bool ended = false;
    if (anyArea || area != m_player.PlayerArea()) {
        if (m_budget >= AreaSignCost()) {
            // A budget that pays the area sign takes the route; one that pays only an action tries
            // a seeded object here, if there is one.
            ended = RouteTo(area, "Found Path to an area for lookForRarePiece\n");
        } else if (m_budget < ActionCost() || !m_player.AnySeededObjectHere()) {
            EndTurn();
            ended = true;
        } else {
            int32_t index = -1;
            ended = PickAndPush(m_player.NearestSeededObject(index), 11, pickLine);
        }
    }
    // Forgotten even when the pick was refused or the piece lies in this area, so the same memory
    // cannot steer the next think.
    m_player.ForgetDroppedRarePiece();
    return ended;
}

void BrainThink::EndTurn()
{
    m_engine.SetState(TurnState::stateBudgetSpent);
}

bool BrainThink::ApplySnacks(const char* line)
{
    // EndTurn would overwrite this state with stateBudgetSpent.
    if (m_engine.State() == TurnState::stateTurnEnd)
        return false;
    LogNamed(line, m_player.Slot());
    EndTurn();
    return true;
}
