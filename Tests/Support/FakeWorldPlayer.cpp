#include "Support/FakeWorldPlayer.h"

#include <algorithm>

bool FakeWorldPlayer::WalkTo(int32_t x, int32_t y)
{
    if (pathFound)
        calls.push_back("WalkTo " + std::to_string(x) + "," + std::to_string(y));
    return pathFound;
}

void FakeWorldPlayer::SetMotionState(int32_t state, bool restart)
{
    motionState = state;
    calls.push_back("SetMotionState " + std::to_string(state) + " " + std::to_string(restart));
}

void FakeWorldPlayer::SetGoalState(int32_t goal)
{
    goalState = goal;
    Record("SetGoalState", goal);
}

void FakeWorldPlayer::SetExitArea(int32_t area)
{
    exitArea = area;
    Record("SetExitArea", area);
}

bool FakeWorldPlayer::AddSnacks(int32_t delta)
{
    Record("AddSnacks", delta);
    if (budget.snacks + delta > maxSnacks)
        return false;
    budget.snacks += delta;
    return true;
}

void FakeWorldPlayer::SetSnacks(int32_t count)
{
    budget.snacks = count;
    Record("SetSnacks", count);
}

void FakeWorldPlayer::DropTrapComponent(int32_t slot, bool remote)
{
    calls.push_back("DropTrapComponent " + std::to_string(slot) + " " + std::to_string(remote));
}

void FakeWorldPlayer::AskCurrentSuspect(int32_t suspect) { Record("AskCurrentSuspect", suspect); }

void FakeWorldPlayer::MarkExplored(int32_t area)
{
    explored.insert(area);
    Record("MarkExplored", area);
}

void FakeWorldPlayer::AddClue(int32_t clue)
{
    found.insert(clue);
    Record("AddClue", clue);
}

void FakeWorldPlayer::AddClueHotspot(int32_t spot, int32_t area)
{
    calls.push_back("AddClueHotspot " + std::to_string(spot) + " " + std::to_string(area));
}

void FakeWorldPlayer::AddSnackHotspot(int32_t spot, int32_t area)
{
    calls.push_back("AddSnackHotspot " + std::to_string(spot) + " " + std::to_string(area));
}

bool FakeWorldPlayer::AddTrapComponent(int32_t id, int32_t)
{
    Record("AddTrapComponent", id);
    if (components.size() >= 3)
        return false;
    components.push_back(id);
    return true;
}

bool FakeWorldPlayer::HasRarePiece() const
{
    return !components.empty() && components.front() % 3 == 0;
}

int32_t FakeWorldPlayer::ComponentInSlot(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < components.size() ? components[static_cast<size_t>(index)] : -1;
}

bool FakeWorldPlayer::HasComponent(int32_t id) const
{
    return std::find(components.begin(), components.end(), id) != components.end();
}

void FakeWorldPlayer::SetGoingToManhole(int32_t x, int32_t y)
{
    calls.push_back("SetGoingToManhole " + std::to_string(x) + "," + std::to_string(y));
}

void FakeWorldPlayer::SetCameByManhole(bool came)
{
    cameByManhole = came;
    Record("SetCameByManhole", came ? 1 : 0);
}

void FakeWorldPlayer::SendMoveTo(int32_t x, int32_t y)
{
    calls.push_back("SendMoveTo " + std::to_string(x) + "," + std::to_string(y));
}

void FakeWorldPlayer::ReturnToChaseStart()
{
    MoveTo(GetReturnX(), GetReturnY(), 0);
    calls.push_back("ReturnToChaseStart");
}
