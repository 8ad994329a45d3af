/*
 * Stores each value a setter is given and then appends a line to calls, so both the latest state
 * and the order can be checked.
 */
#include "Support/FakeTurnBudget.h"

void FakeTurnBudget::SetMovePoints(int8_t points, bool show)
{
    movePoints = points;
    // The int8_t is promoted to int, so 2 is written as a digit.
    calls.push_back("SetMovePoints " + std::to_string(points) + (show ? " shown" : " hidden"));
}

void FakeTurnBudget::SetTimeLeft(int32_t ms)
{
    timeLeft = ms;
    calls.push_back("SetTimeLeft " + std::to_string(ms));
}

void FakeTurnBudget::SetLostTurn(bool lost)
{
    lostTurn = lost;
    calls.push_back("SetLostTurn " + std::to_string(lost));
}
