/*
 * Carries out a computer player's goals, one call at a time: RunGoal picks the method for m_goal,
 * and that method either leaves the goal standing for another call or sets it to goalNone. Travel
 * between areas shares one path, in which a method chooses a target, RouteTowards plans the hops
 * and changes the goal to goalRouteStep, and TakeRouteStep then walks from sign to sign. Picks
 * inside an area ask the world first, and where a method here starts the walk itself, it also
 * sends the move out with SendMoveTo.
 */
#include <algorithm>
#include <array>
#include <cstddef>

#include "AI/AreaNeighbours.h"
#include "AI/EasyBrain.h"
#include "AI/GameSound.h"
#include "AI/GameUi.h"
#include "AI/MediumBrain.h"
#include "AI/PlayerGameView.h"
#include "AI/Player_AI.h"
#include "AI/SeedingView.h"
#include "Sys/NSysLog.h"
#include "World/ApproxDistance.h"
#include "World/RedHerring.h"

// The goals that a computer player carries out over one or more frames.

namespace {

// These numbers are stored: m_goal is written as it is into the saved game and the synch stream.
// Renumbering a goal would make a loaded player carry out a different one.
enum Goal : int32_t {
    goalNone = 0,
    goalAreaWithSuspect = 1,
    goalLookForPiece = 2,
    goalRouteStep = 3,
    goalRandomNeighbour = 4,
    goalManhole = 5,
    goalTrapArea = 6,
    goalFunWheel = 7,
    goalAccuse = 9,
    goalFirstOpenable = 10,
    goalNearestSeeded = 11,
    goalSnackHotspot = 12,
    goalClueHotspot = 13,
    goalRarePiece = 14,
    goalCommonPiece = 15,
    goalRedHerring = 16,
    goalAskForClue = 17,
    goalAskForSnack = 18,
};

}  // namespace

void Player_AI::RunGoal()
{
    switch (m_goal) {
    case goalAreaWithSuspect:
        MoveToAreaWithSuspect();
        break;
    case goalLookForPiece:
        LookForPiece();
        break;
    case goalRouteStep:
        TakeRouteStep();
        break;
    case goalRandomNeighbour:
        MoveToRandomAdjacentArea();
        break;
    case goalManhole:
        GoToManhole();
        break;
    case goalTrapArea:
        MoveToTrapArea();
        break;
    case goalFunWheel:
        SpinFunWheel();
        break;
    case goalAccuse:
        // One accusation per goal: its work is done once it is made, right
        // or wrong. Left standing, a wrong one would be made again each frame.
        AskCurrentSuspect();
        m_goal = goalNone;
        break;
    case goalFirstOpenable:
        PickFirstOpenable();
        break;
    case goalNearestSeeded:
        PickNearestSeeded();
        break;
    case goalSnackHotspot:
        PickSnackHotspot();
        break;
    case goalClueHotspot:
        PickClueHotspot();
        break;
    case goalRarePiece:
        PickRarePiece();
        break;
    case goalCommonPiece:
        PickCommonPiece();
        break;
    case goalRedHerring:
        if (Difficulty() == 0)
            m_goal = goalNone;
        else
            PickRedHerring();
        break;
    case goalAskForClue:
        AskSuspectForClue();
        break;
    case goalAskForSnack:
        AskSuspectForSnack();
        break;
    default:
        // The wheels run elsewhere; an unknown code is no goal.
        if (m_goal < goalNone || m_goal > kLastGoal)
            m_goal = goalNone;
        break;
    }
}

// The route is written into the player's own AreaRoute, where TakeRouteStep finds it. Without a
// route the goal ends, though m_goalArea keeps the target that was asked for.
void Player_AI::RouteTowards(int32_t target, const char* line)
{
    m_goalArea = target;
    if (RouteNextHop(PlayerArea(), target, GetAreaRoute())) {
        NSysLog("%s", line);
        m_goal = goalRouteStep;
    } else {
        m_goal = goalNone;
    }
}

void Player_AI::MoveToAreaWithSuspect()
{
    PlayerGameView* world = Controller();
    const int32_t area = PlayerArea();
    if (!world || !IsArea(area)) {
        m_goal = goalNone;
        return;
    }
    const AreaNeighbours& near = world->Seeding().Neighbours(area);
    // Candidates in order of preference: a neighbour with a suspect, another
    // area with one, a neighbour without, another area without; the last of
    // each kind in list order.
    std::array<int32_t, 4> candidates{kNoArea, kNoArea, kNoArea, kNoArea};
    // The last two arguments are places in the order of preference. If neighbour 3 has no suspect
    // and the more distant area 7 has one, 3 goes into place 2 and 7 into place 1, so the loop
    // further down reaches 7 first and the player heads there.
    const auto consider = [&](const std::vector<int32_t>& areas, size_t withSuspect, size_t without) {
        for (const int32_t b : areas) {
            // One bit is kept for each area entered: area 3 is passed over when the bit worth 8 is
            // set.
            if (!IsArea(b) || (m_explored >> b) & 1U)
                continue;
            const bool suspect = world->Seeding().AreaSuspect(b) != kNoSuspect;
            candidates[suspect ? withSuspect : without] = b;
        }
    };
    consider(near.Neighbours(), 0, 2);
    consider(near.Others(), 1, 3);
    for (const int32_t target : candidates) {
        if (target != kNoArea) {
            RouteTowards(target, "Found Path to an area for MoveToAreaWithSuspect\n");
            return;
        }
    }
    NSysLog("Cannot find an unexplored area for MoveToAreaWithSuspect\n");
    // Every area was entered. Ending the goal here would not do: the brain
    // asks for it again at once, and the turn would never end. The player
    // wanders to a neighbour instead, drawn as for a random move, so that
    // it does not pace between the same two areas.
    MoveToRandomAdjacentArea();
}

void Player_AI::LookForPiece()
{
    PlayerGameView* world = Controller();
    const int32_t area = PlayerArea();
    if (!world || !IsArea(area)) {
        m_goal = goalNone;
        return;
    }
    // The rare piece comes first because its id decides which common pieces fit the trap.
    const bool rare = !HasRarePiece();
    // A computer player cannot use the trap dialog to swap pieces: with its
    // common slots full and the trap incomplete (pieces taken before this
    // rare piece, or kept when the chaos wheel took the old one) it would
    // look for a piece it can never take, for ever.
    if (!rare && HasCommonPieces() && !HasCompleteTrap())
        DropUnfittingPiece();
    if (rare ? world->AreaHoldsRarePiece(area) : world->NeededComponentInArea(m_slot) != nullptr) {
        // The brain picks it here.
        m_goal = goalNone;
        return;
    }
    const int32_t target = AreaWithPiece(rare);
    if (target == kNoArea) {
        m_goal = goalNone;
        return;
    }
    RouteTowards(target, rare ? "Found Path to an area for lookForRarePiece\n"
                              : "Found Path to an area for lookForCommonPiece\n");
}

// Neighbours are searched before the other areas, and the first area that holds a piece wins. The
// result may be kNoArea. LookForPiece has already tested the player's own area before it asks
// here.
int32_t Player_AI::AreaWithPiece(bool rare) const
{
    PlayerGameView* world = Controller();
    const int32_t area = PlayerArea();
    if (!world || !IsArea(area))
        return kNoArea;
    const auto holds = [&](int32_t b) {
        return rare ? world->AreaHoldsRarePiece(b) : world->AreaHoldsNeededComponent(m_slot, b);
    };
    const AreaNeighbours& near = world->Seeding().Neighbours(area);
    for (const std::vector<int32_t>* areas : {&near.Neighbours(), &near.Others()}) {
        for (const int32_t b : *areas) {
            if (IsArea(b) && holds(b))
                return b;
        }
    }
    return kNoArea;
}

bool Player_AI::NeedsPieceElsewhere() const
{
    return !HasCompleteTrap() && AreaWithPiece(!HasRarePiece()) != kNoArea;
}

// A trap is made of three ids in a row, beginning with the rare one: rare piece 6 needs 7 and 8. A
// 10 would be dropped as unfitting, and so would a second 7. The rare piece must be held already,
// and at most one piece goes per call.
void Player_AI::DropUnfittingPiece()
{
    const int32_t rare = m_traps[0].id;
    for (size_t slot = 1; slot < m_traps.size(); ++slot) {
        const int32_t id = m_traps[slot].id;
        const bool fits = id == rare + 1 || id == rare + 2;
        // The search covers only the common slots before this one, so the first copy of a piece is
        // kept and the later one is dropped.
        const bool twice = std::any_of(m_traps.begin() + 1, m_traps.begin() + static_cast<std::ptrdiff_t>(slot),
                                       [id](const TrapSlot& earlier) { return earlier.id == id; });
        if (id >= 0 && (!fits || twice)) {
            DropTrapComponent(static_cast<int32_t>(slot), false);
            return;
        }
    }
}

// RouteTowards replaces the goal, with a route step or with none, so the neighbour is drawn once
// for a move and not again on each call.
void Player_AI::MoveToRandomAdjacentArea()
{
    PlayerGameView* world = Controller();
    if (!world) {
        m_goal = goalNone;
        return;
    }
    RouteTowards(world->Seeding().RandomNeighbourOfPlayer(m_slot, true),
                 "Found Path to an area for MoveToRandomAdjacentArea\n");
}

void Player_AI::MoveToTrapArea()
{
    // Three ids in a row belong to each area, so the division gives the trap's place: rare piece
    // 12 leads to area 4.
    const int32_t target = HasRarePiece() ? m_traps[0].id / 3 : kNoArea;
    if (PlayerArea() != target)
        RouteTowards(target, "Found Path to an area for MoveToTrapArea\n");
}

void Player_AI::SpinFunWheel()
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    GameUi& ui = world->Ui();
    // The goal ends once the wheel's dialog is up (or another one is), or
    // with the spin's outcome.
    if (ui.DialogCurrent() || ui.IsWheelSpinning()) {
        m_goal = goalNone;
        return;
    }
    // The snack is paid only after the check above. A further call while the wheel is up ends the
    // goal there and does not pay twice.
    AddSnacks(-1);
    ui.ShowWheel(SharedRandom::Wheel::fun);
}

void Player_AI::SpinChaosWheel()
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    GameUi& ui = world->Ui();
    if (ui.DialogCurrent() || ui.IsWheelSpinning()) {
        // A human player can come through here too, and that player's goal is left alone.
        if (m_brain)
            m_goal = goalNone;
        return;
    }
    ui.ShowWheel(SharedRandom::Wheel::chaos);
}

void Player_AI::TakeRouteStep()
{
    PlayerGameView* world = Controller();
    if (!world || m_goalArea == kNoArea) {
        m_goal = goalNone;
        return;
    }
    const int32_t area = world->GetCurrentArea();
    // There is no return here on purpose: when the route is used up as well, the block below also
    // resets m_routeArea.
    if (area == m_goalArea)
        m_goal = goalNone;
    // m_routeArea is the area in which the last hop was taken. While the player is still there
    // with a pick pending, that hop is under way, and taking another would skip an area.
    if (area == m_routeArea && world->PickPending())
        return;
    AreaRoute& route = GetAreaRoute();
    if (route.GetCount() == 0) {
        m_goal = goalNone;
        m_routeArea = kNoArea;
        return;
    }
    m_routeArea = area;
    const int32_t next = route.TakeFirst();
    RufkinObject* sign = world->AreaSignFor(next);
    if (!sign) {
        // Areas linked only by the manhole (0 and 8, 2 and 6) have no sign
        // between them: the hop goes down the manhole, and the route is
        // found again from where the player comes out.
        if (IsArea(area) && IsArea(next)) {
            const AreaNeighbours& near = world->Seeding().Neighbours(area);
            // The last neighbour in the list is taken to be the one at the other end of the
            // manhole, so a list with a manhole must keep it in that place.
            if (near.HasManhole() && !near.Neighbours().empty() && near.Neighbours().back() == next) {
                m_goal = goalManhole;
                m_routeArea = kNoArea;
                route.Clear();
            }
        }
        return;
    }
    if (world->PickPending() || !world->AIPickCheck(sign))
        return;
    const GamePoint3 target{sign->GetX(), sign->GetY(), sign->GetZ()};
    if (!WalkTo(target, nullptr, nullptr, true))
        return;
    SendMoveTo(target.x, target.y);
    // A name may be null, which must not reach a %s, so an empty text stands in for it.
    NSysLog("*** Moving from %s to %s\n", PlayerGameView::AreaName(area) ? PlayerGameView::AreaName(area) : "",
            PlayerGameView::AreaName(next) ? PlayerGameView::AreaName(next) : "");
    if (GetMotionState() != motionWalk)
        SetMotionState(motionWalk, true);
}

void Player_AI::PickFirstOpenable()
{
    PlayerGameView* world = Controller();
    if (!world) {
        m_goal = goalNone;
        return;
    }
    if (IsWalking())
        return;
    int32_t index = -1;
    RufkinObject* object = world->FirstOpenableObject(index);
    if (!object) {
        m_goal = goalNone;
        return;
    }
    world->AIPickObject(object, index);
}

void Player_AI::PickNearestSeeded()
{
    PlayerGameView* world = Controller();
    int32_t index = -1;
    // A walk in progress is treated like finding no object and ends the goal, whereas
    // PickFirstOpenable keeps its goal and waits for the walk to finish.
    RufkinObject* object = world && !IsWalking() ? NearestSeededObject(index) : nullptr;
    if (!object) {
        m_goal = goalNone;
        return;
    }
    world->AIPickObject(object, index);
}

void Player_AI::PickTrapPiece(bool rare)
{
    PlayerGameView* world = Controller();
    if (!world) {
        m_goal = goalNone;
        return;
    }
    RufkinObject* piece = rare ? world->RarePieceInArea() : world->NeededComponentInArea(m_slot);
    // This is tested before the pending pick below. Were the order reversed, a piece that has gone
    // from the area while its pick is pending would keep the goal waiting for something no longer
    // there.
    if (!piece) {
        m_goal = goalNone;
        world->ClearPendingPick();
        return;
    }
    if (world->PickPending())
        return;
    if (!world->AIPickCheck(piece)) {
        m_goal = goalNone;
        return;
    }
    if (IsWalking())
        return;
    const GamePoint3 target{piece->GetX(), piece->GetY(), piece->GetZ()};
    if (WalkTo(target, nullptr, nullptr, true)) {
        SendMoveTo(target.x, target.y);
        SetMotionState(motionWalk, true);
        return;
    }
    if (rare)
        NSysLog("***** Player could not find open path to rare component.\n");
    m_goal = goalNone;
}

// A medium brain has an easy one inside it, and both use the same record of red herrings. The
// result is null for a player without a brain or with another kind, and it still belongs to
// m_brain.
EasyBrain* Player_AI::EasyPart() const
{
    if (!m_brain)
        return nullptr;
    if (m_brain->IsMedium())
        return &static_cast<MediumBrain*>(m_brain.get())->Easy();
    return m_brain->IsEasy() ? static_cast<EasyBrain*>(m_brain.get()) : nullptr;
}

void Player_AI::PickRedHerring()
{
    PlayerGameView* world = Controller();
    if (!world || world->PickPending() || !m_brain)
        return;
    EasyBrain* easy = EasyPart();
    if (!easy) {
        m_goal = goalNone;
        return;
    }
    const int32_t count = world->GetRedHerringCount();
    if (count == 0)
        NSysLog("World asked for invalid red herring: %d when we have %d\n", 0, count);
    RedHerring* chosen = nullptr;
    int64_t best = 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* herring = dynamic_cast<RedHerring*>(world->GetRedHerring(i));
        // Ids outside the taken table are not red herrings of the park.
        if (!herring || herring->GetId() < 0 || herring->GetId() >= EasyBrain::kRedHerrings ||
            easy->IsRedHerringTaken(herring->GetId()))
            continue;
        const int64_t distance = ApproxDistance(GetX(), GetY(), herring->GetX(), herring->GetY());
        // The first candidate is accepted whatever its distance, so the starting value of best has
        // no effect. On a tie the earlier one stays: of distances 120, 80 and 80, the second is
        // chosen.
        if (!chosen || distance < best) {
            chosen = herring;
            best = distance;
        }
    }
    if (!chosen) {
        easy->SetRedHerringsLeft(false);
        NSysLog("***** No more unique redherrings in this area. Doing something else.\n");
        m_goal = goalNone;
        return;
    }
    // It is marked before the check and the walk, not after them. One that turns out to be out of
    // reach is then not chosen again, and a later call goes on to the next nearest.
    easy->MarkRedHerringTaken(chosen->GetId());
    m_redHerringPoint = {chosen->GetX(), chosen->GetY(), chosen->GetZ()};
    if (!world->AIPickCheck(chosen)) {
        m_goal = goalNone;
        NSysLog("####   Find Path to RedHerring Failed   ####\n");
        return;
    }
    if (IsWalking() || !WalkTo(m_redHerringPoint, nullptr, nullptr, true))
        return;
    SendMoveTo(m_redHerringPoint.x, m_redHerringPoint.y);
    SetMotionState(motionWalk, true);
    world->Sound().PlaySample(0);
}

void Player_AI::AskAreaSuspect()
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    const int32_t area = world->GetCurrentArea();
    // The suspect's number is noted before any walk begins, and it becomes kNoSuspect when there
    // is no current area to look up.
    m_askedSuspect = area == kNoArea ? kNoSuspect : world->Seeding().AreaSuspect(area);
    RufkinObject* suspect = world->GetAreaSuspect(area);
    if (!suspect)
        return;
    const GamePoint3 point = world->SuspectStandPoint(*suspect);
    const GamePoint3 stand{point.x, point.y, point.z};
    if (world->PickPending() || !world->AIPickCheck(suspect))
        return;
    // When a walk starts, the question is not asked in this call. A false result is read as the
    // player standing there already.
    if (WalkTo(stand, nullptr, nullptr, true)) {
        SendMoveTo(stand.x, stand.y);
        SetMotionState(motionWalk, true);
        return;
    }
    // Already beside it: the question at once.
    AskSuspectStep(0);
    // No walk was started that could come to an end, so the handling of a finished walk is called
    // directly.
    world->HandleWalkDoneEvent();
}
