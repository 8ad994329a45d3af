/*
 * Carries out the pending pick in m_pick once the walk to it is done. HandleWalkDoneEvent chooses
 * a handler by kind; the handler changes players, seeding and turn engine at once, and appends
 * animations and voice lines to the action queue, to play later in the order queued. In a network
 * game the machine that decides for the seat posts the pick, and values it sent along are read
 * from m_turn.sent on the others. The handlers here clear the pick when they finish, except that a
 * reached suspect can leave it pending.
 */
#include "AI/GameSettings.h"
#include "AI/GameSound.h"
#include "AI/GameUi.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldChase.h"
#include "AI/WorldDog.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "World/RedHerring.h"
#include "World/TrapComponent.h"

// What a pick does when the current player arrives: texts, hints, voices,
// the queued animations, the charge and the event that repeats it on the
// other machines.

namespace {

constexpr int32_t kMessageMs = 2500;
constexpr int32_t kOpenAnimation = 109;
constexpr int32_t kRestAnimation = 0;
// The facing, 1 to 8, is added to this, which gives animations 65 to 72.
constexpr int32_t kSuspectFacingAnimation = 64;
constexpr int32_t kSuspectVoiceLine = 3;

// Player and dog voice lines.
constexpr int32_t kVoiceTrapRefused = 5;
constexpr int32_t kVoiceTrapTaken = 8;
constexpr int32_t kVoiceRedHerring = 9;
constexpr int32_t kVoiceSnackRefused = 10;

// Help topics.
constexpr int32_t kNoTopic = 0;

struct SeedEffect {
    const char* log;
    const char* message;
    int32_t topic;
};

// By seed kind 0-4; the kind is also the voice line.
constexpr SeedEffect kSeedEffects[] = {
    {"This object had a Clue.\n", "A CLUE.\n", DialogIds::MopsaHelpDlg::kClueTopic},
    {"This object had a NeutralEvent.\n", "A NEUTRAL EVENT.\n", DialogIds::MopsaHelpDlg::kNeutralTopic},
    {"This object had a RufkinSnack.\n", "A RUFKIN SNACK.\n", DialogIds::MopsaHelpDlg::kSnackTopic},
    {"This object had a VillianSpawn.\n", "A VILLIAN SPAWN.\n", kNoTopic},
    {"This object had a BadEvent.\n", "A BAD EVENT.\n", DialogIds::MopsaHelpDlg::kBadEventTopic},
};

}  // namespace

// Only some kinds have their goal closed here; the suspect and passage handlers deal with the goal
// themselves where they need to.
void World::HandleWalkDoneEvent()
{
    WorldPlayer* player = CurrentPlayer();
    auto goalDone = [player] {
        if (player)
            player->SetGoalState(WorldPlayer::kGoalNone);
    };
    switch (m_pick.kind) {
    case kPickInteractive:
        HandleObjectPick();
        // The pick may just have started a chase or let the player get away. The goal must then
        // stand, so it is closed only when neither happened.
        if (player && player->GoalState() != WorldPlayer::kGoalGotAway && !m_chase.running)
            goalDone();
        break;
    case kPickSuspect:
        HandleSuspectPick(false);
        break;
    case kPickTrapComponent:
        HandleTrapComponentPick();
        goalDone();
        break;
    case kPickAreaSign:
        HandleAreaSignPick();
        break;
    case kPickManhole:
        NSysLog("HandleManholePick called from HandleWalkDoneEvent\n");
        HandleManholePick();
        break;
    case kPickRedHerring:
        HandleRedHerringPick();
        goalDone();
        break;
    case kPickAnimated:
        HandleAnimatedObjectPick();
        break;
    default:
        break;
    }
}

// Only appends: nothing is shown or heard until RunActionQueue reaches the step. The object is not
// owned, and UnloadArea drops steps whose object goes with the area.
void World::Queue(int32_t type, RufkinObject* object, int32_t animation, int32_t sound, uint8_t skip)
{
    m_actions.queue.push_back({type, object, animation, sound, skip});
}

// With skip at 1 RunActionQueue drops the line if help is on show when its turn comes; with 0 it
// is played all the same.
void World::QueuePlayerVoice(int32_t line, uint8_t skip)
{
    if (WorldPlayer* player = CurrentPlayer())
        Queue(QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, player->VoiceSample(line), skip);
}

// Null unless the current player is the one the dog belongs to, so the dog stays silent on other
// players' turns.
WorldDog* World::OwnedDog()
{
    return CurrentPlayer() && CurrentPlayerIndex() == m_turn.dogOwner ? Dog() : nullptr;
}

void World::QueueDogVoice(int32_t line)
{
    if (WorldDog* dog = OwnedDog())
        Queue(QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, dog->VoiceSample(line), 1);
}

void World::QueueAnimation(RufkinObject* object, int32_t animation)
{
    // A null object queues nothing; RunActionQueue would only log such a step as an error and drop
    // it.
    if (object)
        Queue(QueuedAction::typeAnimation, object, animation, QueuedAction::kNoSound, 0);
}

void World::QueueVisibility(int32_t type, RufkinObject* object)
{
    if (object)
        Queue(type, object, QueuedAction::kNoAnimation, QueuedAction::kNoSound, 0);
}

// Posts from the deciding machine alone. A machine that merely repeats the pick runs the same
// handler, and without this test it would send the event out again.
void World::OwnerPosts(const GameEvent& event)
{
    if (IsNetworkGame() && DecidesFor(CurrentPlayerIndex()))
        PostEvent(event, false);
}

void World::Hint(int32_t topic)
{
    if (topic != kNoTopic && CurrentPlayerIsHuman() && m_services.settings.HelpHints())
        m_services.ui.ShowHelpTopic(topic);
}

// Index and object must name the same entry. The lists are made anew for each area, so an old
// index could be in range and still point at something else. On false the caller has to clear the
// pick.
bool World::PickIndexIn(const std::vector<RufkinObject*>& list, const char* what) const
{
    if (m_pick.index >= 0 && static_cast<size_t>(m_pick.index) < list.size() &&
        list[static_cast<size_t>(m_pick.index)] == m_pick.object && m_pick.object)
        return true;
    NSysLog("ERROR: %s pick %d is not in the area\n", what, m_pick.index);
    return false;
}

// On hard difficulty the clue is the one seeded in the spot. Otherwise the deciding machine draws
// one and the others take the clue it sent, if that lies from 0 to kNoClue - 1. When this yields
// kNoClue the spot's own clue is the fallback, and that can be kNoClue too.
int32_t World::ClueFound(const SeededSpot& spot)
{
    const int32_t seat = CurrentPlayerIndex();
    int32_t clue = kNoClue;
    if (m_services.setup.GetDifficulty() == GameInstance::difficultyHard)
        clue = spot.clue;
    else if (DecidesFor(seat))
        clue = RandomClue(seat);
    else if (m_turn.sent.pickClue >= 0 && m_turn.sent.pickClue < kNoClue)
        clue = m_turn.sent.pickClue;
    return clue == kNoClue ? spot.clue : clue;
}

void World::HandleObjectPick()
{
    WorldPlayer* player = CurrentPlayer();
    if (!player || !PickIndexIn(m_areaLists.interactiveObjects, "interactive object")) {
        ClearPendingPick();
        return;
    }
    const int32_t index = m_pick.index;
    RufkinObject* object = m_pick.object;
    const SeededSpot spot = m_AreaSeeding.TakeSpot(CurrentPlayerIndex(), m_area.current, index);
    // The turn engine may turn the seeded kind into another. Everything below, the charge
    // included, goes by the filtered kind.
    const int32_t kind = m_pTurnEngine ? m_pTurnEngine->FilterSeedKind(spot.kind) : spot.kind;
    // Also keeps the index into kSeedEffects within its five entries.
    if (kind < SeededSpot::kindClue || kind > SeededSpot::kindBadEvent) {
        NSysLog("Got interactive object pick that wasn't seeded\n");
        ClearPendingPick();
        return;
    }
    const SeedEffect& effect = kSeedEffects[kind];
    NSysLog("%s", effect.log);
    m_services.ui.ShowMessage(effect.message, kMessageMs);
    int32_t voice = kind;
    int32_t topic = effect.topic;
    int32_t clue = kNoClue;
    switch (kind) {
    case SeededSpot::kindClue:
        clue = ClueFound(spot);
        // ClueFound can come back with kNoClue, which must not be added to the player.
        if (clue >= 0 && clue < kNoClue)
            player->AddClue(clue);
        break;
    case SeededSpot::kindSnack:
        if (!player->AddSnacks(1)) {
            voice = kVoiceSnackRefused;
            topic = kNoTopic;
        }
        // Runs whether or not the snack was accepted, and before QueueDogVoice below asks whose
        // dog it is.
        DogFollowsCurrentPlayer();
        break;
    case SeededSpot::kindVillainSpawn:
        StartVillainSpawn(*player);
        break;
    default:
        break;
    }
    Hint(topic);
    QueuePlayerVoice(voice, 1);
    QueueAnimation(object, kOpenAnimation);
    QueueAnimation(object, kRestAnimation);
    // Carries the clue drawn here, so that the other machines add the same one instead of drawing
    // their own. For other kinds it is kNoClue.
    OwnerPosts({GameEvent::typeObjectPick, index, clue});
    QueueDogVoice(voice);
    if (m_pTurnEngine)
        m_pTurnEngine->ChargeObjectPick(kind);
    ClearPendingPick();
}

// Acts only on the machine that decides for the seat. A human gets the chase sequence from the
// stored start point; for any other player the chase is ended at once, without being played.
void World::StartVillainSpawn(PlayerTurn& player)
{
    const int32_t seat = CurrentPlayerIndex();
    if (!DecidesFor(seat))
        return;
    if (CurrentPlayerIsHuman()) {
        if (m_chase.sequence)
            m_chase.sequence->Start(m_chase.start.x, m_chase.start.y);
    } else {
        player.EndChase();
    }
}

void World::HandleSuspectPick(bool remote)
{
    // Once the suspect is reached, a repeated call must not queue the voice and the turn a second
    // time.
    if (m_turn.suspectReached)
        return;
    WorldPlayer* player = CurrentPlayer();
    WorldSuspect* suspect = AreaSuspect();
    if (!player || !suspect) {
        NSysLog("ERROR: suspect pick without a player or a suspect in the area\n");
        ClearPendingPick();
        return;
    }
    RufkinObject* suspectObject = suspect->Object();
    suspect->StopIdleTalk();
    Mobile_AI* mover = player->Mobile();
    if (mover)
        mover->FaceTowards(*suspectObject);
    player->StopTurnClock();

    Queue(QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, suspect->PickVoiceSample(kSuspectVoiceLine), 1);
    m_services.sound.StopTransient(suspectObject);

    // The suspect turns round to the player.
    int32_t facing = mover ? mover->GetFacing() : 5;
    // Without a mover, or with a facing outside 1 to 8, the player counts as facing 5.
    if (facing < 1 || facing > 8)
        facing = 5;
    // Half a turn on a ring of 1 to 8: 2 becomes 6, 5 becomes 1 and 8 becomes 4. The 1 is taken
    // off before the remainder and put back after it, so that 0 never comes out.
    facing = (facing + 4 - 1) % 8 + 1;
    if (auto* character = dynamic_cast<Base_AI*>(suspectObject))
        character->SetFacing(facing, false);
    QueueAnimation(suspectObject, kSuspectFacingAnimation + facing);

    if (!IsNetworkGame()) {
        m_turn.suspectReached = true;
        return;
    }
    const int32_t seat = CurrentPlayerIndex();
    const bool human = CurrentPlayerIsHuman();
    // True where this machine only repeats the pick: a human's pick that came from another seat's
    // machine, or a computer player decided elsewhere. The visit is charged and closed here;
    // otherwise suspectReached is set and the pick stays pending.
    if ((human && remote && OwnSeat() != seat) || (!human && !DecidesFor(seat))) {
        if (m_pTurnEngine)
            m_pTurnEngine->ChargeSuspect();
        ClearPendingPick();
        player->SetGoalState(WorldPlayer::kGoalNone);
    } else {
        m_turn.suspectReached = true;
    }
}

void World::HandleTrapComponentPick()
{
    WorldPlayer* player = CurrentPlayer();
    const int32_t area = m_area.current;
    const int32_t index = m_pick.index;
    // The object stays in the list after it is taken, so the seeding's visible flag is what tells
    // whether the component is still there.
    const bool present = IsArea(area) && index >= 0 &&
                         static_cast<size_t>(index) < m_AreaSeeding.ComponentVisible(area).size() &&
                         m_AreaSeeding.ComponentVisible(area)[static_cast<size_t>(index)] != 0;
    if (!player || !PickIndexIn(m_pieces.trapComponents, "trap component") || !present) {
        ClearPendingPick();
        return;
    }
    auto* component = static_cast<TrapComponent*>(m_pick.object);
    // A refused component stays where it is: nothing is hidden, posted or charged.
    if (!player->AddTrapComponent(component->GetId(), index)) {
        QueuePlayerVoice(kVoiceTrapRefused, 0);
        QueueDogVoice(kVoiceTrapRefused);
        ClearPendingPick();
        return;
    }
    m_AreaSeeding.HideComponent(area, index);
    // Frees the footprint now. The queued hide step does so too, but only after the sound and the
    // opening animation.
    component->UnmarkFootprint();
    OwnerPosts({GameEvent::typeTrapPick, index});
    if (player->HasCompleteTrap())
        Hint(DialogIds::MopsaHelpDlg::kCompleteTrapTopic);
    Queue(QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, component->PickVoiceSample(), 0);
    QueueAnimation(component, kOpenAnimation);
    QueueVisibility(QueuedAction::typeHide, component);
    QueuePlayerVoice(kVoiceTrapTaken, 1);
    QueueDogVoice(kVoiceTrapTaken);
    ClearPendingPick();
    if (m_pTurnEngine)
        m_pTurnEngine->ChargeTrapComponent();
}

void World::HandleRedHerringPick()
{
    if (!PickIndexIn(m_pieces.redHerrings, "red herring")) {
        ClearPendingPick();
        return;
    }
    // Copied out because the pick is cleared before the queue is filled.
    const int32_t index = m_pick.index;
    auto* herring = static_cast<RedHerring*>(m_pick.object);
    if (m_pTurnEngine)
        m_pTurnEngine->ChargeRedHerring();
    OwnerPosts({GameEvent::typeRedHerringPick, index});
    ClearPendingPick();
    Queue(QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, herring->PickVoiceSample(), 0);
    QueueAnimation(herring, kOpenAnimation);
    QueuePlayerVoice(kVoiceRedHerring, 1);
    QueueDogVoice(kVoiceRedHerring);
    // The herring returns to rest and is not hidden, unlike a trap component.
    QueueAnimation(herring, kRestAnimation);
    if (m_pTurnEngine)
        m_pTurnEngine->CheckBudget();
}

// Budget spent at once on the other machines when the deciding one said so.
void World::ForceBudgetSpent()
{
    if (!m_turn.sent.forceBudgetSpent)
        return;
    if (m_pTurnEngine)
        m_pTurnEngine->SetState(TurnEngine::stateBudgetSpent);
    // Cleared on use, so one message from the deciding machine spends the budget once.
    m_turn.sent.forceBudgetSpent = false;
}

bool World::BudgetSpent() const
{
    return m_pTurnEngine && m_pTurnEngine->State() == TurnEngine::stateBudgetSpent;
}

// For a player without a brain only the pick is dropped, and the turn goes on.
void World::RefusePassage()
{
    ClearPendingPick();
    WorldPlayer* player = CurrentPlayer();
    if (!player || !player->HasBrain())
        return;
    // A computer player's brain would plan the same trip again at once, at
    // no cost, for as long as the turn lasted (a free area change lets it
    // plan a route whose manhole it cannot pay): its budget is spent.
    player->SetGoalState(WorldPlayer::kGoalNone);
    if (m_pTurnEngine)
        m_pTurnEngine->SetState(TurnEngine::stateBudgetSpent);
}

void World::HandleAreaSignPick()
{
    RufkinObject* sign = m_pick.object;
    int32_t destination = kNoArea;
    for (const AreaSign& entry : m_areaLists.areaSigns) {
        if (sign && entry.sign == sign)
            destination = entry.area;
    }
    // A sign is looked up before it is paid: one that leads nowhere costs nothing.
    if (!IsArea(destination)) {
        NSysLog("ERROR: picked area sign leads to no area\n");
        ClearPendingPick();
        return;
    }
    if (!m_pTurnEngine) {
        ClearPendingPick();
        return;
    }
    const bool paid = m_pTurnEngine->PayPassage(false);
    // An unpaid passage is refused only on the deciding machine. The others go on with the change,
    // since the event they repeat is posted only after the deciding machine let it through.
    if (!paid && DecidesFor(CurrentPlayerIndex())) {
        RefusePassage();
        return;
    }
    // The engine can answer with another state; the destination is recorded only when the area
    // change was accepted.
    if (m_pTurnEngine->SetState(TurnEngine::stateAreaChange) == TurnEngine::stateAreaChange) {
        m_turn.pendingArea = destination;
        m_turn.nextArea = destination;
    }
    m_pTurnEngine->CheckBudget();
    // Posted after CheckBudget, so that the 1 or 0 tells the other machines whether this passage
    // used up the budget.
    OwnerPosts({GameEvent::typeAreaSignPick, destination, BudgetSpent() ? 1 : 0});
    ForceBudgetSpent();
    QueueAnimation(sign, kOpenAnimation);
    ClearPendingPick();
}

// Only animates: nothing is charged or posted, and a null object queues nothing.
void World::HandleAnimatedObjectPick()
{
    QueueAnimation(m_pick.object, kOpenAnimation);
    QueueAnimation(m_pick.object, kRestAnimation);
    ClearPendingPick();
}
