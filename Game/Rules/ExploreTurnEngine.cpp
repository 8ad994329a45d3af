#include "Rules/ExploreTurnEngine.h"

#include "Rules/TurnContext.h"
#include "Rules/TurnDisplay.h"
#include "Shell/GameInstance.h"

void ExploreTurnEngine::Start()
{
    SetPlayer(FirstSeatOfKind([](int32_t kind) { return kind == GameInstance::kindHuman; }));
    SetStateDirectly(stateAreaChange);
    Context().Display().HideMovePoints(true);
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
