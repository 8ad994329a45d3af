/*
 * Charges the pick to the turn, then tells the other machines about it by the suspect's position.
 */
#include "UI/SuspectPick.h"

#include "AI/GameEvent.h"
#include "AI/Suspect_AI.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "UI/OwnTurn.h"

void PaySuspectPick(World& world, const Suspect_AI* suspect, const char* topic)
{
    if (TurnEngine* engine = world.Engine())
        engine->ChargeSuspect();
    // The charge is already made, even when there is no suspect to report.
    if (!suspect || !IsOwnNetworkTurn(world))
        return;
    const int32_t x = suspect->GetX();
    const int32_t y = suspect->GetY();
    NSysLog("Broadcasting suspect pick for %s at position %d,%d\n", topic, int(x), int(y));
    world.PostEvent({GameEvent::typeSuspectPick, x, y}, false);
}
