/*
 * Runs the game for one explorer as a small state machine. Start chooses the seat and enters the
 * area-change state. Each Step then makes at most one state change, and the states it handles lead
 * back to waiting. SetState and ChargeObjectPick put states in between.
 */
#include "Rules/ExploreTurnEngine.h"

#include "AI/TurnContext.h"
#include "AI/TurnDisplay.h"
#include "Base/GameInstance.h"

void ExploreTurnEngine::Start()
{
    // The explorer is the human seat. A game set up without one would have
    // nobody to play and stand still for ever, so the first seat that holds
    // any player explores instead.
    int32_t seat = FirstSeatOfKind([](int32_t kind) { return kind == GameInstance::kindHuman; });
    if (seat == kNoPlayer)
        seat = FirstSeatOfKind([](int32_t kind) { return kind != GameInstance::kindNone; });
    SetPlayer(seat);
    SetStateDirectly(stateAreaChange);
    Context().Display().HideMovePoints(true);
}

int32_t ExploreTurnEngine::SetState(int32_t state)
{
    // Only budget spent is swapped for turn end; other requests reach Standard's handling
    // unchanged.
    return SetStateAsStandard(state == stateBudgetSpent ? stateTurnEnd : state);
}

void ExploreTurnEngine::ChargeObjectPick(int32_t seedKind)
{
    OpenSeedKind(seedKind);
    SetStateDirectly(stateWaiting);
}

void ExploreTurnEngine::Step()
{
    TurnContext& context = Context();
    switch (State()) {
    case stateWaiting:
        if (context.DialogCurrent())
            SetStateDirectly(statePaused);
        break;
    // Both states last only until the next Step, since there is no other player to hand over to.
    case stateAreaChange:
    case stateTurnEnd:
        SetStateDirectly(stateWaiting);
        break;
    case stateChase:
        if (!context.ChaseRunning())
            SetStateDirectly(stateWaiting);
        break;
    case statePaused:
        if (!context.DialogCurrent() || !context.ChaseRunning())
            SetStateDirectly(stateWaiting);
        break;
    default:
        break;
    }
}

void ExploreTurnEngine::ChargeTrapComponent()
{
    // The hint is the whole effect here; nothing is charged.
    Context().Display().ShowHint(28);
}

void ExploreTurnEngine::ChargeRedHerring()
{
    Context().Display().ShowHint(33);
}

bool ExploreTurnEngine::Load(NSysFile& file)
{
    return LoadPiece(file, kBasePieceSize, nullptr);
}

bool ExploreTurnEngine::Save(NSysFile& file)
{
    return SavePiece(file, nullptr);
}
