/*
 * Keeps a player's snacks, clues, trap slots and suspect beliefs, and passes what the game must
 * show or know on to the game controller, which is fetched from the character's world on each
 * call. Outside a world the bookkeeping still works, while displays, events and chase steps are
 * left out. A computer player has a brain, an action queue and a suspect memory, and a human has
 * none of them, so tests on those pointers separate the two. Answers go through
 * RecordSuspectAnswer into the memory, and EndChase later decides from those beliefs whether the
 * player is caught.
 */
#include "AI/Player_AI.h"

#include <algorithm>

#include "AI/AIActionQueue.h"
#include "AI/GameApp.h"
#include "AI/GameEvent.h"
#include "AI/GameUi.h"
#include "AI/PlayerGameView.h"
#include "AI/SeededSpot.h"
#include "AI/SeedingView.h"
#include "AI/TurnDisplay.h"
#include "AI/TurnState.h"
#include "AI/WorldChase.h"
#include "AI/WorldSuspect.h"
#include "AI/WorldVillain.h"
#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Sys/NSysLog.h"
#include "World/LightSources.h"
#include "World/WorldServices.h"

// Bookkeeping, trap slots, suspects and the chase. Walking, the manhole,
// hotspots and fidgets are in Player_AIWalk.cpp, the pieces in
// Player_AIPiece.cpp.

namespace {

// The light a player carries: {5, 11, 32}.
constexpr uint8_t kLightP302 = 5;
constexpr uint8_t kLightP303 = 11;
constexpr uint8_t kLightP301 = 32;
// The phantom shows itself on a percent draw of at most this.
constexpr int32_t kPhantomChance = 40;

bool IsSuspectId(int32_t suspect) noexcept
{
    return suspect >= 0 && suspect < kSuspects;
}

bool IsSeat(int32_t seat) noexcept
{
    return seat >= 0 && seat < kSeats;
}

}  // namespace

const char* Player_AI::SlotName(int32_t slot) noexcept
{
    return PlayerName(slot);
}

Player_AI::Player_AI()
{
    if (LightSources* lights = WorldServices::GetLightSources())
        lights->AddLight(this, kLightP302, kLightP303, kLightP301);
}

Player_AI::~Player_AI() = default;

// Null when the character is in no world or in one that is not a player game view, so callers test
// the result before using it.
PlayerGameView* Player_AI::Controller() const
{
    return dynamic_cast<PlayerGameView*>(GetWorld());
}

// The seat whose turn it is, which need not be this player's own m_slot.
int32_t Player_AI::CurrentSeat() const
{
    const PlayerGameView* world = Controller();
    return world ? world->GetCurrentPlayerIndex() : kNoPlayer;
}

int32_t Player_AI::PlayerArea() const
{
    const PlayerGameView* world = Controller();
    return world ? world->GetPlayerArea(m_slot) : kNoArea;
}

// Idle animations are numbered from the fidget's base, one per facing: base 9 with facing 5 starts
// animation 13. Another state ends the fidget first and takes the ordinary numbering of Base_AI.
bool Player_AI::PlayAnimation(int32_t state, int32_t facing)
{
    if (state != motionIdle) {
        m_fidget.End();
        return Base_AI::PlayAnimation(state, facing);
    }
    StartAnimation(static_cast<int32_t>(int64_t{m_fidget.GetBase()} + facing - 1));
    return true;
}

// The caller's retry is ignored: a player's walk may search a second time with the obstacles
// lifted.
bool Player_AI::WalkTo(const GamePoint3& target, int32_t* outX, int32_t* outY, bool /*retry*/)
{
    return Mobile_AI::WalkTo(target, outX, outY, true);
}

bool Player_AI::WalkTo(int32_t x, int32_t y)
{
    return WalkTo(GamePoint3{x, y, 0}, nullptr, nullptr, true);
}

// Drops the goal and the arrival along with the path, so a goal meant to outlast this call has to
// be set after it.
int32_t Player_AI::ClearPath()
{
    m_goal = 0;
    // The base is left at 0, not 1: the next state change sets it again.
    m_fidget.Clear(0);
    m_idleSince = -1;
    m_arrival = 0;
    return Mobile_AI::ClearPath();
}

// The old brain, queue and memory go first, so a kind outside the computer range, a missing maker
// or a maker that returns null leaves the player with none of the three. The queue and memory are
// made only once a brain exists.
void Player_AI::CreateBrain(int32_t kind, const BrainMaker& maker)
{
    m_brain.reset();
    m_queue.reset();
    m_memory.reset();
    if (kind < GameInstance::kindSmartComputer || kind > GameInstance::kindEasyComputer || !maker)
        return;
    m_brain = maker(kind, *this);
    if (!m_brain)
        return;
    m_queue = std::make_unique<AIActionQueue>();
    m_memory = std::make_unique<SuspectMemory>();
}

int32_t Player_AI::SetSlot(int32_t slot)
{
    const int32_t previous = m_slot;
    m_slot = slot;
    return previous;
}

void Player_AI::StartTurnClock()
{
    if (PlayerGameView* world = Controller())
        world->StartTurnClock();
}

void Player_AI::StopTurnClock()
{
    if (PlayerGameView* world = Controller())
        world->StopTurnClock();
}

void Player_AI::SetMovePoints(int8_t points, bool show)
{
    m_movePoints = points;
    PlayerGameView* world = Controller();
    if (show && world)
        world->Display().SetMovePoints(points);
}

bool Player_AI::AddSnacks(int32_t delta)
{
    // The sum wraps as a signed byte before it is kept in range.
    const auto sum = static_cast<int8_t>(m_snacks + delta);
    // Only the upper limit counts as a refusal: taking 3 from a stock of 1 gives -2, which is
    // stored as 0, and the call still returns true.
    const bool cut = sum > kMaxSnacks;
    m_snacks = static_cast<int8_t>(std::clamp<int32_t>(sum, 0, kMaxSnacks));
    if (PlayerGameView* world = Controller())
        world->Display().SetSnackCount(m_snacks);
    return !cut;
}

void Player_AI::SetSnacks(int32_t count)
{
    m_snacks = static_cast<int8_t>(std::clamp<int32_t>(count, 0, kMaxSnacks));
    if (PlayerGameView* world = Controller())
        world->Display().SetSnackCount(m_snacks);
}

void Player_AI::AddClue(int32_t clue)
{
    // The last clue is remembered even when its id is outside the table. The division picks the
    // record, since consecutive runs of kClues ids share one.
    m_lastClue = clue;
    if (clue >= 0 && clue < kNoClue)
        m_clues[static_cast<size_t>(clue / ClueRecord::kClues)].Add(clue);
}

std::vector<int32_t> Player_AI::FoundClues() const
{
    std::vector<int32_t> found;
    for (const ClueRecord& record : m_clues) {
        for (int32_t clue : record.clue) {
            if (clue != kNoClue)
                found.push_back(clue);
        }
    }
    return found;
}

// One bit per area: area 3 sets bit 3, value 8. Marking an area again changes nothing.
void Player_AI::MarkExplored(int32_t area)
{
    if (area >= 0 && area < kAreas)
        m_explored = static_cast<uint16_t>(m_explored | (1u << area));
}

void Player_AI::ResetBrain()
{
    if (m_queue)
        m_queue->Clear();
}

// Component ids run in threes, the rare piece first: 6 is rare, 7 and 8 are its common pieces. A
// rare piece fits only slot 0 and a common one takes the first empty slot from 1 up, so the call
// can fail while slots of the other sort are free.
bool Player_AI::AddTrapComponent(int32_t id, int32_t index)
{
    if (id < 0 || id >= kComponents)
        return false;
    const bool rare = id % 3 == 0;
    const auto empty = [this](int32_t slot) { return m_traps[static_cast<size_t>(slot)].id < 0; };
    int32_t slot = -1;
    if (rare) {
        slot = empty(0) ? 0 : -1;
    } else {
        for (int32_t s = 1; s < kTrapSlots && slot < 0; ++s) {
            if (empty(s))
                slot = s;
        }
    }
    if (slot < 0)
        return false;
    const PlayerGameView* world = Controller();
    // The current area and the index are kept with the id because a later drop returns the
    // component to exactly that place.
    m_traps[static_cast<size_t>(slot)] = {id, world ? world->GetCurrentArea() : kNoArea, index};
    return true;
}

int32_t Player_AI::ComponentInSlot(int32_t slot) const
{
    return slot >= 0 && slot < kTrapSlots ? m_traps[static_cast<size_t>(slot)].id : -1;
}

// The test for a negative id comes first because empty slots hold a negative id too, and a search
// for -1 would match them.
bool Player_AI::HasComponent(int32_t id) const
{
    return id >= 0 && std::any_of(m_traps.begin(), m_traps.end(), [id](const TrapSlot& slot) { return slot.id == id; });
}

// Asks only whether the slots after 0 are filled, whichever traps their pieces belong to.
bool Player_AI::HasCommonPieces() const
{
    return std::all_of(m_traps.begin() + 1, m_traps.end(), [](const TrapSlot& slot) { return slot.id >= 0; });
}

// A trap belongs to the area numbered by its rare id divided by 3: rare piece 6 goes with area 2.
// This looks at the player's own area, while HasTrapSetHere looks at the game's current area.
bool Player_AI::IsInTrapArea() const
{
    return HasRarePiece() && PlayerArea() == m_traps[0].id / 3;
}

// With rare piece 6 the player must hold both 7 and 8; two copies of 7 do not complete the trap.
bool Player_AI::HasCompleteTrap() const
{
    const int32_t rare = m_traps[0].id;
    return rare >= 0 && HasComponent(rare + 1) && HasComponent(rare + 2);
}

namespace {

// Slots 1-3 holding a piece of the rare piece's trap: a piece held twice
// counts twice, as ever.
int32_t TrapPiecesHeld(const std::array<Player_AI::TrapSlot, Player_AI::kTrapSlots>& traps)
{
    // Callers make sure a rare piece is held first: with an id of -1 the range would be -1 to 1
    // and would count empty slots. For rare piece 6, slots holding 7, 7 and 2 give a count of 2.
    const int32_t rare = traps[0].id;
    return static_cast<int32_t>(std::count_if(traps.begin() + 1, traps.end(), [rare](const Player_AI::TrapSlot& slot) {
        return slot.id >= rare && slot.id <= rare + 2;
    }));
}

}  // namespace

bool Player_AI::HasTrapSetHere() const
{
    const PlayerGameView* world = Controller();
    return HasRarePiece() && world && world->GetCurrentArea() == m_traps[0].id / 3 && TrapPiecesHeld(m_traps) >= 2;
}

// Also true outside a world when the pieces are held, because HasTrapSetHere is false there.
bool Player_AI::HasTrapSetElsewhere() const
{
    return HasRarePiece() && !HasTrapSetHere() && TrapPiecesHeld(m_traps) >= 2;
}

void Player_AI::DropTrapComponent(int32_t slot, bool remote)
{
    NSysLog("In DropTrapComponent with index %d and frommulti as %d\n", slot, remote ? 1 : 0);
    if (slot < 0 || slot >= kTrapSlots) {
        NSysLog("DropTrapComponent: no trap slot %d\n", slot);
        return;
    }
    PlayerGameView* world = Controller();
    // A local drop in a network game goes on only at the machine that decides for the current
    // player, which posts it to the others. A remote drop skips this block, so a received order is
    // not posted again.
    if (!remote && world && world->IsNetworkGame()) {
        if (!world->DecidesFor(world->GetCurrentPlayerIndex()))
            return;
        NSysLog("Broadcasting drop of component %d\n", slot);
        // The cursor stays hidden while the order goes out, then is as it was.
        GameApp& app = world->App();
        const bool shown = app.CursorShown();
        app.ShowCursor(false);
        world->PostEvent({GameEvent::typeDropTrapComponent, slot}, false);
        app.ShowCursor(shown);
    }
    TrapSlot& trap = m_traps[static_cast<size_t>(slot)];
    // An empty slot has nothing to put back.
    if (trap.id >= 0) {
        NSysLog("Dropping trap component %d (area %d,component %d) from player %d\n", slot, trap.area, trap.index,
                m_slot);
        if (world)
            world->ReturnComponentToArea(trap.area, trap.index);
        // Only slot 0 holds a rare piece, so only its drop is remembered here, with the area the
        // seeding gives for that component.
        if (slot == 0)
            m_droppedRare = {trap.id, world ? world->Seeding().AreaOfComponent(trap.id) : trap.area};
    }
    trap = {};
}

void Player_AI::DropAllTrapComponents(bool remote)
{
    for (int32_t slot = 0; slot < kTrapSlots; ++slot) {
        // Empty slots are skipped here because DropTrapComponent posts its event before it looks
        // at whether the slot holds anything.
        if (m_traps[static_cast<size_t>(slot)].id >= 0)
            DropTrapComponent(slot, remote);
    }
}

bool Player_AI::IsSuspectInArea() const
{
    PlayerGameView* world = Controller();
    if (!world || world->GetCurrentArea() == kNoArea)
        return false;
    return IsSuspectId(world->Seeding().AreaSuspect(world->GetCurrentArea()));
}

void Player_AI::RecordSuspectAnswer(int32_t distance)
{
    // Humans keep no memory; a question without a suspect counts nothing.
    if (!m_memory || !IsSuspectId(m_askedSuspect) || distance < 0 || distance > 2)
        return;
    // A question about a different suspect restarts that suspect's record before the answer is
    // added; repeated questions about the same one build on each other.
    if (m_askedSuspect != m_lastAskedSuspect) {
        m_lastAskedSuspect = m_askedSuspect;
        m_memory->Restart(m_askedSuspect);
    }
    // When Record answers true, the queued actions are cleared, so the computer player does not
    // carry on with plans made before this answer.
    if (m_memory->Record(m_askedSuspect, distance))
        ResetBrain();
}

// Unknown stands for a human, who has no memory, and for an id that is no suspect, so callers need
// not test for either.
int32_t Player_AI::Belief(int32_t suspect) const
{
    return m_memory && IsSuspectId(suspect) ? m_memory->belief[static_cast<size_t>(suspect)] : SuspectMemory::unknown;
}

bool Player_AI::BelievesCulprit() const
{
    return Belief(m_askedSuspect) == SuspectMemory::culprit;
}

bool Player_AI::BelievesInnocentKind1() const
{
    return Belief(m_askedSuspect) == SuspectMemory::innocentKind1;
}

int32_t Player_AI::AreaSuspect() const
{
    PlayerGameView* world = Controller();
    if (!world || world->GetCurrentArea() == kNoArea)
        return kNoSuspect;
    return world->Seeding().AreaSuspect(world->GetCurrentArea());
}

// Stores the suspect first because the overload without arguments works from m_askedSuspect.
void Player_AI::AskCurrentSuspect(int32_t suspect)
{
    m_askedSuspect = suspect;
    AskCurrentSuspect();
}

void Player_AI::AskCurrentSuspect()
{
    PlayerGameView* world = Controller();
    if (!IsSuspectId(m_askedSuspect)) {
        NSysLog("AskCurrentSuspect: no suspect %d to accuse\n", m_askedSuspect);
        return;
    }
    if (!world)
        return;
    world->SetDialogOpen(true);
    // The suspect standing in the current area stops its idle talk, whether or not it is the one
    // being accused.
    if (WorldSuspect* here = world->Suspect(world->Seeding().AreaSuspect(world->GetCurrentArea())))
        here->StopIdleTalk();
    const bool culprit = world->Seeding().Culprit() == m_askedSuspect;
    GameUi& ui = world->Ui();
    if (culprit) {
        ui.PlaySuccessMovies(m_askedSuspect);
    } else {
        ui.PlayBungledMovie(m_askedSuspect);
        if (m_brain)
            m_brain->OnWrongAccusation(0);
    }
    // Only the machine that decides for the current player posts the accusation, with 1 or 0 for
    // the verdict and then the suspect's id.
    if (world->IsNetworkGame() && world->DecidesFor(world->GetCurrentPlayerIndex()))
        world->PostEvent({GameEvent::typeAskCurrentSuspect, culprit ? 1 : 0, m_askedSuspect}, false);
}

// Move points and time are zeroed even outside a world. The running flag is set before the turn
// state changes to the chase.
void Player_AI::EnterChase()
{
    SetMovePoints(0, true);
    m_timeLeft = 0;
    if (PlayerGameView* world = Controller()) {
        world->SetChaseRunning(true);
        if (TurnState* engine = world->Engine())
            engine->SetState(TurnState::stateChase);
    }
}

void Player_AI::ReturnToChaseStart()
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    // A human's own machine puts it back; a computer player stays put.
    const bool mine = !HasBrain() && (!world->IsNetworkGame() || world->OwnSeat() == CurrentSeat());
    if (!mine)
        return;
    MoveTo(GetReturnX(), GetReturnY(), 0);
    // Standing where it is put, with no path or waypoint left to follow.
    ClearPath();
    SetMotionState(motionIdle, true);
}

void Player_AI::EndChase()
{
    EnterChase();
    PlayerGameView* world = Controller();
    if (!world)
        return;
    const int32_t suspect = world->Seeding().AreaSuspect(world->GetCurrentArea());
    const int32_t belief = Belief(suspect);
    // Caught needs a real suspect in the area that the player holds neither for the culprit nor
    // for innocentKind1. An area without a suspect therefore ends in a getaway, and a belief still
    // unknown ends in being caught.
    const bool caught =
        IsSuspectId(suspect) && belief != SuspectMemory::culprit && belief != SuspectMemory::innocentKind1;
    if (caught)
        m_lostTurn = 1;
    if (WorldChase* chase = world->Chase()) {
        if (caught)
            chase->ResolveCaught();
        else
            chase->ResolveGetaway();
    }
}

void Player_AI::AssignChaosSpin()
{
    PlayerGameView* world = Controller();
    if (!m_brain || !world)
        return;
    const int32_t chosen = m_brain->ChaosTarget();
    // A choice that is no seat, or is the player's own, becomes a null target and ends the call
    // before any snack is spent.
    auto* target = IsSeat(chosen) && chosen != m_slot ? static_cast<WorldPlayer*>(world->PlayerAt(chosen)) : nullptr;
    if (!target) {
        // The brain may answer kNoPlayer to give no spin, which is not worth a log line.
        if (chosen != kNoPlayer)
            NSysLog("*** %s chose no player for a chaos spin (seat %d)\n", SlotName(m_slot), chosen);
        return;
    }
    // Runs while the giver is still the current player, because the target takes the current seat
    // as the one who assigned the spin.
    target->FinishChaosSpin();
    NSysLog("*** %s assigned chaos spin to %s (player %d)\n", SlotName(m_slot), SlotName(chosen), chosen);
    world->PostEvent({GameEvent::typeAssignChaosSpin, chosen}, false);
    AddSnacks(-1);
}

void Player_AI::FunWheelHook()
{
    if (m_brain && m_brain->WantsFunWheel())
        PushGoal(kGoalFunWheel);
}

void Player_AI::FinishChaosSpin()
{
    // Only an easy brain remembers who assigned the spin; the pending mark below is set for humans
    // and other brains too.
    if (m_brain && m_brain->IsEasy()) {
        const int32_t assigner = CurrentSeat();
        if (IsSeat(assigner))
            m_brain->RecordChaosAssigner(assigner);
        else
            NSysLog("FinishChaosSpin: no current player assigned the spin\n");
    }
    m_chaosPending = 1;
}

bool Player_AI::RollPhantom()
{
    PlayerGameView* world = Controller();
    if (!world)
        return false;
    // The percent is drawn before the current player is looked at, so the draw is used up even
    // when nothing follows. A roll of 40 goes on and 41 stops.
    const int32_t roll = world->Random().DrawPercent(SharedRandom::LogText::unSmall);
    const int32_t seat = world->GetCurrentPlayerIndex();
    if (roll > kPhantomChance || !world->CurrentPlayer())
        return false;
    const int32_t area = world->GetCurrentArea();
    const std::vector<RufkinObject*>& objects = world->InteractiveObjects();
    RufkinObject* shown = nullptr;
    for (size_t k = 0; k < objects.size() && !shown; ++k) {
        RufkinObject* object = objects[k];
        // The position k in the object list doubles as the spot number for the seeding, so null
        // entries are passed over but still counted. The first clue spot on the player's screen
        // wins.
        if (object && world->IsOnPlayerScreen(*object) &&
            world->Seeding().SpotKind(seat, area, static_cast<int32_t>(k)) == SeededSpot::kindClue)
            shown = object;
    }
    WorldVillain* villain = world->Villain();
    if (!shown) {
        NSysLog("Trying to show Phantom, but no OnScreen clue\n");
    } else if (villain) {
        villain->SetVisible(true);
        villain->AppearAt(shown);
    }
    return false;
}
