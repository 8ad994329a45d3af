/*
 * Answers from the game mode, the host flag and a seat's brain whether this machine decides for
 * that seat.
 */
#include "AI/TurnContext.h"

#include "AI/TurnBudget.h"
#include "Base/GameInstance.h"

bool TurnContext::IsNetworkGame() const
{
    return Setup().GetGameMode() == GameInstance::modeNetwork;
}

bool TurnContext::DecidesFor(int32_t seat)
{
    if (!IsNetworkGame() || seat == OwnSeat())
        return true;
    const TurnBudget* player = PlayerAt(seat);
    return IsHost() && player && player->HasBrain();
}
