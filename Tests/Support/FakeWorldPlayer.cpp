#include "Support/FakeWorldPlayer.h"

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

void FakeWorldPlayer::AddSnacks(int32_t delta)
{
    budget.snacks += delta;
    Record("AddSnacks", delta);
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
