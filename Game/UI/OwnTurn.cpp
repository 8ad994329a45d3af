/*
 * Tells dialogs whether decisions must travel as network events; a local game answers false.
 */
#include "UI/OwnTurn.h"

#include "Rules/World.h"

bool IsOwnNetworkTurn(const World& world)
{
    return world.IsNetworkGame() && world.OwnSeat() == world.CurrentPlayerIndex();
}
