#include <array>

#include "AI/GameEvent.h"
#include "AI/PlayerGameView.h"
#include "AI/Player_AI.h"
#include "AI/QueuedAction.h"
#include "AI/SeededSpot.h"
#include "AI/SeedingView.h"
#include "AI/Suspect_AI.h"
#include "Base/GameInstance.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysRand.h"
#include "Sys/NSysStopwatch.h"
#include "World/WalkGrid.h"

// Walking: the walk order for the peers, the manhole, remembered hotspots,
// the idle fidget, and the steps that the end of a walk runs.

namespace {

struct Offset {
    int32_t a;
    int32_t b;
};
// Screen offsets from the manhole by the current player's slot.
constexpr std::array<Offset, kSeats> kApproach{{{18, 5}, {25, 1}, {24, -4}, {24, 3}}};
constexpr std::array<Offset, kSeats> kExit{{{-27, -25}, {-1, -27}, {-23, -18}, {-23, -23}}};
// The manhole sequence's animations: down and up, with the dog or without.
constexpr int32_t kDownWithDog = 134;
constexpr int32_t kUpWithDog = 136;
constexpr int32_t kDownAlone = 135;
constexpr int32_t kUpAlone = 137;

struct VoiceKind {
    int32_t offset;
    // 0: no pick; otherwise the draw's modulus, or its mask when masked.
    int32_t range;
    bool masked;
};
constexpr std::array<VoiceKind, 13> kVoices{{
    {0, 3, false},
    {3, 3, false},
    {6, 3, false},
    {9, 3, false},
    {12, 3, false},
    {15, 0, false},
    {16, 5, false},
    {21, 3, true},
    {25, 3, false},
    {28, 3, false},
    {31, 0, false},
    {32, 1, true},
    {34, 1, true},
}};
constexpr int32_t kVoicesPerSlot = 36;
constexpr int32_t kFirstVoice = 3;
// The idle line, after this long standing.
constexpr int32_t kIdleVoice = 6;
constexpr uint32_t kIdleVoiceMs = 15000;
constexpr int32_t kFidgetOdd = 17;
constexpr int32_t kFidgetEven = 25;

GamePoint3 ScreenOffsetPoint(const RufkinObject& manhole, const Offset& offset)
{
    // Both divisions truncate toward zero.
    return {manhole.GetX() + (offset.a + 2 * offset.b) / 2, manhole.GetY() + (2 * offset.b - offset.a) / 2,
            manhole.GetZ()};
}

}  // namespace

bool Player_AI::IsWalking() const noexcept
{
    return GetPathIndex() >= 0 || GetWaypointX() != -1 || GetWaypointY() != -1;
}

// The walk's end goes along: where it ends depends on where the moving
// characters stood when it was planned, which differs between machines of
// different frame rates.
void Player_AI::SendMoveTo(int32_t x, int32_t y)
{
    SendWalkOrder(x, y, PathEnd());
}

void Player_AI::SendWalkOrder(int32_t x, int32_t y, const GamePoint& end)
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    const int32_t seat = world->GetCurrentPlayerIndex();
    if (!world->DecidesFor(seat))
        return;
    if (world->Setup().GetVariant() == GameInstance::variantMultiTimed) {
        if (const TurnBudget* current = world->PlayerAt(seat))
            world->PostEvent({GameEvent::typePlayerTime, current->TimeLeft()}, false);
    }
    if (!world->IsNetworkGame())
        return;
    world->PostEvent({GameEvent::typePlayerGotoPoint, end.x, end.y, x, y}, true);
}

WorldPlayer::ManholeApproach Player_AI::ManholeApproachPoint(const RufkinObject& manhole)
{
    const int32_t current = CurrentSeat();
    const int32_t seat = current >= 0 && current < kSeats ? current : m_slot;
    ManholeApproach approach{manhole.GetX(), manhole.GetY(), kDownAlone, kUpAlone};
    if (seat >= 0 && seat < kSeats) {
        const GamePoint3 point = ScreenOffsetPoint(manhole, kApproach[static_cast<size_t>(seat)]);
        approach.x = point.x;
        approach.y = point.y;
    }
    const PlayerGameView* world = Controller();
    if (world && current == world->DogOwner()) {
        approach.entryAnimation = kDownWithDog;
        approach.exitAnimation = kUpWithDog;
    }
    return approach;
}

WorldPlayer::ManholeExit Player_AI::ManholeExitPoint(const RufkinObject& manhole)
{
    const int32_t current = CurrentSeat();
    const int32_t seat = current >= 0 && current < kSeats ? current : m_slot;
    ManholeExit exit{manhole.GetX(), manhole.GetY(), false};
    if (seat >= 0 && seat < kSeats) {
        const GamePoint3 point = ScreenOffsetPoint(manhole, kExit[static_cast<size_t>(seat)]);
        exit.x = point.x;
        exit.y = point.y;
    }
    if (PlayerGameView* world = Controller()) {
        const WalkGrid* grid = world->GetWalkGrid();
        exit.blocked = IsFootprintBlocked(exit.x / WalkGrid::kTileSize - grid->GetOriginX(),
                                          exit.y / WalkGrid::kTileSize - grid->GetOriginY());
    }
    return exit;
}

void Player_AI::SetGoingToManhole(int32_t x, int32_t y)
{
    SetFinalPoint({x, y, 0});
    SetPointPending(true);
}

void Player_AI::GoToManhole()
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    // The machine that decides for the player picks the manhole once: its
    // goal asks again each frame, and a repeat (while it walks there, or
    // once it is on its way down, until it comes up) would restart the walk
    // and send the others a second pick. A peer's manhole_pick always walks.
    if (world->DecidesFor(CurrentSeat()) &&
        (IsWalking() || world->GetPickKind() == PlayerGameView::kPickManhole || CameByManhole()))
        return;
    RufkinObject* manhole = world->Manhole();
    if (!manhole) {
        m_goal = kGoalRandomNeighbour;
        return;
    }
    if (!world->AIPickCheck(manhole))
        return;
    NSysLog("Picked Manhole\n");
    const ManholeApproach approach = ManholeApproachPoint(*manhole);
    SetGoingToManhole(approach.x, approach.y);
    const WalkGrid* grid = world->GetWalkGrid();
    NSysLog("Player going to POINT %d,%d\n", approach.x, approach.y);
    NSysLog("Player going to TILE  %d,%d\n", approach.x / WalkGrid::kTileSize - grid->GetOriginX(),
            approach.y / WalkGrid::kTileSize - grid->GetOriginY());
    if (WalkTo(GamePoint3{approach.x, approach.y, 0}, nullptr, nullptr, true)) {
        SendMoveTo(approach.x, approach.y);
        if (GetMotionState() != motionWalk)
            SetMotionState(motionWalk, true);
    } else {
        NSysLog("Can't find path to manhole\n");
    }
    world->SendDogToManhole();
}

int32_t Player_AI::VoiceSample(int32_t kind)
{
    int32_t offset = 0;
    int32_t pick = 0;
    if (kind >= 0 && kind < static_cast<int32_t>(kVoices.size())) {
        const VoiceKind& voice = kVoices[static_cast<size_t>(kind)];
        offset = voice.offset;
        // Kinds without a pick still draw once.
        const int32_t draw = NSysRand();
        if (voice.range != 0)
            pick = voice.masked ? draw & voice.range : draw % voice.range;
    }
    return m_slot * kVoicesPerSlot + kFirstVoice + offset + pick;
}

void Player_AI::AddHotspot(NSysArray<HotspotPair>& list, int32_t kind, int32_t index, int32_t area)
{
    // The mark keeps a clue that the spot holds.
    if (PlayerGameView* world = Controller())
        world->Seeding().SetSpot(area, m_slot, index, kind, kNoClue);
    list.Add({index, area});
}

void Player_AI::AddSnackHotspot(int32_t index, int32_t area)
{
    AddHotspot(m_ss_hotspot_list, SeededSpot::kindSnack, index, area);
}

void Player_AI::AddClueHotspot(int32_t index, int32_t area)
{
    AddHotspot(m_clue_hotspot_list, SeededSpot::kindClue, index, area);
}

int32_t Player_AI::CollectClueHotspot()
{
    return CollectHotspot(m_clue_hotspot_list);
}

int32_t Player_AI::CollectSuspectHotspot()
{
    return CollectHotspot(m_ss_hotspot_list);
}

int32_t Player_AI::CollectHotspot(NSysArray<HotspotPair>& list)
{
    PlayerGameView* world = Controller();
    // An empty list ends the goal like a list without a spot here: a goal
    // left standing would hold the turn for ever.
    if (!world || IsWalking())
        return list.GetSize();
    const int32_t area = PlayerArea();
    const std::vector<RufkinObject*>& objects = world->InteractiveObjects();
    bool walking = false;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        const HotspotPair entry = list[i];
        if (entry.area != area)
            continue;
        RufkinObject* object =
            entry.index >= 0 && entry.index < HotspotPair::kSpots && static_cast<size_t>(entry.index) < objects.size()
                ? objects[static_cast<size_t>(entry.index)]
                : nullptr;
        if (!object)
            continue;
        // The flag holds the turn phases until the walk ends: it is set only
        // for a walk that was set up.
        walking = world->AIPickObject(object, entry.index);
        if (walking)
            m_arrival = 1;
        list.RemoveAt(i);
        break;
    }
    if (!walking)
        m_goal = 0;
    return list.GetSize();
}

void Player_AI::IdleFidget()
{
    PlayerGameView* world = Controller();
    if (!world || !IsVisible() || !world->ActionQueue().empty())
        return;
    NSysStopwatch& stopwatch = world->Stopwatch();
    if (m_idleSince == -1)
        m_idleSince = static_cast<int32_t>(stopwatch.Elapsed());
    const auto now = static_cast<uint32_t>(NSysGetTime());
    if (!m_fidget.IsStarted()) {
        m_fidget.Start(now);
        PlayAnimation(GetMotionState(), GetFacing());
        return;
    }
    if (m_fidget.IsIdle()) {
        if (!m_fidget.IsDue(now))
            return;
        m_fidget.Play(NSysRand() % 2 != 0 ? kFidgetOdd : kFidgetEven);
        PlayAnimation(GetMotionState(), GetFacing());
        const uint32_t idle = stopwatch.Elapsed() - static_cast<uint32_t>(m_idleSince);
        if (world->CurrentPlayer() == this && idle > kIdleVoiceMs && world->ActionQueue().empty() &&
            world->PlayingSound() == QueuedAction::kNoSound) {
            world->QueuePlayerVoice(kIdleVoice, 1);
            world->QueueDogVoice(kIdleVoice);
            m_idleSince = -1;
        }
    } else if (FidgetTimer::ShowsLastFrame(*this)) {
        m_fidget.Rest(now);
        PlayAnimation(GetMotionState(), GetFacing());
    }
}

IdleTimers Player_AI::CurrentIdleTimers() const
{
    IdleTimers timers;
    PlayerGameView* world = Controller();
    if (world && m_idleSince != -1)
        timers.idleMs = static_cast<int32_t>(world->Stopwatch().Elapsed() - static_cast<uint32_t>(m_idleSince));
    timers.fidget = m_fidget.Save(static_cast<uint32_t>(NSysGetTime()));
    return timers;
}

void Player_AI::ResumeIdleTimers(const IdleTimers& timers)
{
    PlayerGameView* world = Controller();
    m_idleSince = world && timers.idleMs != -1
                      ? static_cast<int32_t>(world->Stopwatch().Elapsed() - static_cast<uint32_t>(timers.idleMs))
                      : -1;
    m_fidget.Resume(timers.fidget, static_cast<uint32_t>(NSysGetTime()));
}

void Player_AI::AskSuspectStep(int32_t /*step*/)
{
    PlayerGameView* world = Controller();
    if (!world || world->GetPickKind() != PlayerGameView::kPickSuspect)
        return;
    const int32_t seat = world->GetCurrentPlayerIndex();
    const int32_t kind = world->Setup().GetPlayerKind(seat);
    if (kind == GameInstance::kindHuman || kind == GameInstance::kindNone)
        return;
    auto* suspect = dynamic_cast<Suspect_AI*>(world->Suspect(world->Seeding().AreaSuspect(world->GetCurrentArea())));
    if (!suspect || (m_goal != kGoalAskForClue && m_goal != kGoalAskForSnack))
        return;
    const TurnBudget* current = world->PlayerAt(seat);
    if (world->IsNetworkGame() && current && current->HasBrain() && world->DecidesFor(seat)) {
        // No walk was planned for this: the player stands where its walk
        // ended, and the others' players end theirs there too.
        SendWalkOrder(GetX(), GetY(), {GetX(), GetY()});
        world->PostEvent({GameEvent::typeSuspectPick, suspect->GetX(), suspect->GetY()}, false);
    }
    if (m_goal == kGoalAskForSnack)
        suspect->AnswerForSnack();
    else
        suspect->AnswerForClue();
}

void Player_AI::DoneAtPoint()
{
    const GamePoint3& point = GetFinalPoint();
    NSysLog("Player done moving to POINT %d,%d\n", point.x, point.y);
    MoveTo(point.x, point.y, point.z);
    SetPointPending(false);
    Stop();
    if (PlayerGameView* world = Controller())
        world->HandleWalkDoneEvent();
}
