/*
 * Prices the current player's actions in points and moves the turn on when too few are left. Costs
 * come from the base class, apart from the trap component's, which a grant can make free. Charge
 * and the Pay calls change the points through ChangePoints, and nothing is charged while
 * CurrentBudget() is null. The flags for granted favours last until ResetTurnModifiers and travel
 * in the saved piece.
 */
#include "Rules/StandardTurnEngine.h"

#include "AI/TurnBudget.h"
#include "AI/TurnContext.h"
#include "AI/TurnDisplay.h"
#include "Base/GameInstance.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

void StandardTurnEngine::Start()
{
    SetPlayer(FirstSeatOfKind([](int32_t kind) { return kind != GameInstance::kindNone; }));
    SetStateDirectly(stateAreaChange);
    // The player has to be set before this test, which leaves the display alone when no seat is
    // taken.
    if (CurrentPlayer() != kNoPlayer)
        Context().Display().SetMovePoints(kTurnPoints);
}

void StandardTurnEngine::ChargeObjectPick(int32_t seedKind)
{
    if (!CurrentBudget())
        return;
    // OpenSeedKind decides whether the pick costs anything; on false the points stay as they are.
    if (OpenSeedKind(seedKind)) {
        Charge(ActionCost());
        CheckBudget();
    }
}

void StandardTurnEngine::ChargeTrapComponent()
{
    if (!CurrentBudget())
        return;
    Context().Display().ShowHint(28);
    // The hint above appears for a free component too; only the charge is left out.
    if (m_freeTrapComponent)
        return;
    Charge(TrapComponentCost());
    CheckBudget();
}

void StandardTurnEngine::ChargeRedHerring()
{
    if (!CurrentBudget())
        return;
    Context().Display().ShowHint(33);
    Charge(RedHerringCost());
}

void StandardTurnEngine::ChargeSuspect()
{
    const TurnBudget* player = CurrentBudget();
    if (!player)
        return;
    // The remainder is worked out before the points change. If a suspect cost 2 and an action 1, a
    // player with 3 points would keep 1 and go on, while one with 2 would keep 0 and be done.
    if (player->MovePoints() - SuspectCost() < ActionCost())
        SetStateDirectly(stateBudgetSpent);
    Charge(SuspectCost());
}

bool StandardTurnEngine::PayPassage(bool manhole)
{
    const TurnBudget* player = CurrentBudget();
    const int32_t cost = manhole ? ManholeCost() : AreaSignCost();
    // A price equal to the points left is accepted and leaves 0. On false nothing has been charged
    // and a free area change is kept.
    if (!player || cost > player->MovePoints())
        return false;
    Charge(cost);
    // A free area change pays one sign; left standing it would make every
    // sign of the turn free, and a player could wander without end.
    if (!manhole)
        ClearFreeAreaChange();
    return true;
}

void StandardTurnEngine::ResetTurnModifiers()
{
    ClearFreeAreaChange();
    ClearCostPenalty();
    m_extraTurn = false;
    m_freeTrapComponent = false;
    m_tameEvents = false;
}

bool StandardTurnEngine::Load(NSysFile& file)
{
    // The bytes come in the order Save writes them, and a nonzero byte counts as true.
    return LoadPiece(file, kPieceSize, [this](PlatByteReader& in) {
        m_extraTurn = in.U8() != 0;
        m_freeTrapComponent = in.U8() != 0;
        m_tameEvents = in.U8() != 0;
        return true;
    });
}

bool StandardTurnEngine::Save(NSysFile& file)
{
    return SavePiece(file, [this](PlatByteWriter& out) {
        out.U8(m_extraTurn);
        out.U8(m_freeTrapComponent);
        out.U8(m_tameEvents);
    });
}

void StandardTurnEngine::CheckBudget()
{
    const TurnBudget* player = CurrentBudget();
    // Exactly the price of an action is still enough to go on. The change goes through SetState,
    // not SetStateDirectly as in ChargeSuspect and PayTrap.
    if (player && player->MovePoints() < ActionCost())
        SetState(stateBudgetSpent);
}

int32_t StandardTurnEngine::TrapComponentCost() const
{
    return m_freeTrapComponent ? 0 : TurnEngine::TrapComponentCost();
}

bool StandardTurnEngine::CanAffordTrap()
{
    const TurnBudget* player = CurrentBudget();
    return player && player->MovePoints() >= TrapCost();
}

void StandardTurnEngine::PayTrap()
{
    const TurnBudget* player = CurrentBudget();
    if (!player)
        return;
    // Compared before Charge, which lowers the same budget that player points to. With 2 points
    // and a trap price of 2 the turn ends at once; with 3 points, 1 is left and the state stays.
    const bool spent = player->MovePoints() == TrapCost();
    Charge(TrapCost());
    if (spent)
        SetStateDirectly(stateTurnEnd);
}

int32_t StandardTurnEngine::CursorForPick(int32_t kind)
{
    // Cursor images 2-6 show a price of 0-4 points.
    switch (kind) {
    case 0:
    case 7:
        // A cost of 1 gives image 3.
        return ActionCost() + 2;
    case 1:
        return SuspectCost() + 2;
    case 3:
    case 4:
        // Both branches agree while the component is free, since TrapComponentCost() is then 0.
        return m_freeTrapComponent ? 2 : TrapComponentCost() + 2;
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        return AreaSignCost() + 2;
    case 6:
        return ManholeCost() + 2;
    default:
        return CursorWithoutPrice(kind);
    }
}

void StandardTurnEngine::PaySuspect()
{
    // Same subtraction as Charge, but the last argument is false where Charge passes true.
    if (TurnBudget* player = CurrentBudget())
        ChangePoints(*player, -SuspectCost(), false);
}

void StandardTurnEngine::PayManhole()
{
    if (TurnBudget* player = CurrentBudget())
        ChangePoints(*player, -ManholeCost(), false);
}

void StandardTurnEngine::Charge(int32_t cost)
{
    // A negative cost adds points: AddSmallBonus passes -2 and the player gains 2.
    if (TurnBudget* player = CurrentBudget())
        ChangePoints(*player, -cost, true);
}
