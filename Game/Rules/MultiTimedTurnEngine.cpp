/*
 * Sets stateBudgetSpent once the current player's time left is below ActionTime(); equal still
 * passes.
 */
#include "Rules/MultiTimedTurnEngine.h"

#include "AI/TurnBudget.h"

void MultiTimedTurnEngine::CheckBudget()
{
    const TurnBudget* player = CurrentBudget();
    if (player && DecidesForCurrent() && player->TimeLeft() < ActionTime())
        SetState(stateBudgetSpent);
}
