/*
 * Runs the Standard budget check only where DecidesForCurrent() holds; elsewhere it does nothing.
 */
#include "Rules/MultiStandardTurnEngine.h"

void MultiStandardTurnEngine::CheckBudget()
{
    if (DecidesForCurrent())
        StandardTurnEngine::CheckBudget();
}
