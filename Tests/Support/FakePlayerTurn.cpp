/*
 * Logs turn events and keeps the explored areas and the goal for later queries.
 */
#include "Support/FakePlayerTurn.h"

void FakePlayerTurn::MarkExplored(int32_t area)
{
    explored.insert(area);
    m_calls.push_back("MarkExplored " + std::to_string(area));
}

bool FakePlayerTurn::RollPhantom()
{
    m_calls.push_back("RollPhantom");
    // No roll is made, so tests get the same outcome each time.
    return false;
}

void FakePlayerTurn::SetGoalState(int32_t goal)
{
    goalState = goal;
    m_calls.push_back("SetGoalState " + std::to_string(goal));
}

void FakePlayerTurn::AskCurrentSuspect(int32_t suspect)
{
    m_calls.push_back("AskCurrentSuspect " + std::to_string(suspect));
}
