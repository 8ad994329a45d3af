#include "AI/GameUi.h"
#include "AI/TurnDisplay.h"
#include "AI/WorldDog.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "AI/WorldVillain.h"
#include "Base/GameInstance.h"
#include "Rules/GameSession.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysStopwatch.h"
#include "World/RufkinObject.h"

// The game events: posting, the queue with its hold rules, the checks of
// every queued event, and what each type does.

namespace {

constexpr int32_t kHintSnackSpent = 34;
// The host's own ready count, after the seats' ones.
constexpr size_t kOwnReady = kSeats;

bool IsPick(int32_t type) noexcept
{
    switch (type) {
    case GameEvent::typeObjectPick:
    case GameEvent::typeManholePick:
    case GameEvent::typeTrapPick:
    case GameEvent::typeRedHerringPick:
    case GameEvent::typeSuspectPick:
    case GameEvent::typeEndTurn:
    case GameEvent::typeDropTrapComponent:
    case GameEvent::typeAreaSignPick:
        return true;
    default:
        return false;
    }
}

// Types whose executor decides on its own checks whether it accepts them.
bool AcceptsWhereItRuns(int32_t type) noexcept
{
    return type == GameEvent::typeObjectPick || type == GameEvent::typeTrapPick ||
           type == GameEvent::typeRedHerringPick;
}

}  // namespace

void World::PostEvent(const GameEvent& event, bool runLocally)
{
    if (IsNetworkGame())
        m_services.session.SendEvent(event);
    if (runLocally)
        Dispatch(event);
}

bool World::ProcessEvents()
{
    if (m_services.ui.DialogCurrent())
        return false;
    if (IsNetworkGame())
        m_services.session.Poll();
    // The head is read again on every pass: what runs may append events, or
    // run the turn phases and load areas. An event that opened a dialog
    // stops the pass: the dialog decides before anything after it runs, even
    // when the network brought both in one poll.
    while (!m_EventQueue.IsEmpty()) {
        if (m_services.ui.DialogCurrent())
            return false;
        const QueuedEvent& head = m_EventQueue.Head();
        const EventHold hold = HoldOf(head.event);
        // A peer's event that waits for this machine's current player is
        // judged before it waits: a refused one must not delay the honest
        // events behind it. The area and the turn stay while the player
        // walks or plays its sequences, so the judgement stands.
        if (hold == EventHold::forPlayer && !head.origin.local && !PassesChecks(head)) {
            m_EventQueue.TakeHead();
            continue;
        }
        if (hold != EventHold::none)
            return true;
        QueuedEvent queued = m_EventQueue.TakeHead();
        RunQueued(queued);
    }
    return false;
}

World::EventHold World::HoldOf(const GameEvent& event) const
{
    // Nothing runs between the owner's end of turn and the synch it starts.
    if (Synching() && m_synch.endTurnPacketIn)
        return EventHold::forGame;
    // The host's area suspect walks in the area that this machine is about
    // to load (the first of the game, or one it changes to): the walk waits
    // for it rather than moving the suspect of the area being left.
    // So do the current player's walks and picks: the owner made them in
    // that area, and this machine's player is still in the old one.
    const bool changingArea =
        m_turn.nextArea != kNoArea && m_pTurnEngine && m_pTurnEngine->State() == TurnEngine::stateAreaChange;
    if (changingArea && (event.type == GameEvent::typeSusGotoPoint || event.type == GameEvent::typeSusStartGotoPoint ||
                         event.type == GameEvent::typePlayerGotoPoint || IsPick(event.type)))
        return EventHold::forGame;
    const WorldPlayer* player = CurrentPlayer();
    const bool walking = player && player->MotionState() == WorldPlayer::kWalking;
    // A computer player's next move waits until it stands.
    if (event.type == GameEvent::typePlayerGotoPoint && walking && player->HasBrain())
        return EventHold::forPlayer;
    // A pick waits for the walk before it, pending pick or not: the owner
    // picked where that walk ended, and a slower machine's player may still
    // be a step short of it. So does the phantom's result, which the owner
    // sends from within the pick that raised the phantom, ahead of the pick
    // itself. With synching, the owner's end of turn goes ahead.
    if ((IsPick(event.type) || event.type == GameEvent::typePhantomResult) && walking &&
        !(event.type == GameEvent::typeEndTurn && Synching()))
        return EventHold::forPlayer;
    // The owner picks only once its sequences have played, and a peer
    // replays the same sequences at its own pace: a pick waits for this
    // machine's to end too, or it would find the manhole still hidden by
    // the player's way up and be dropped.
    if (IsPick(event.type) && event.type != GameEvent::typeEndTurn && IsActionQueueBusy())
        return EventHold::forPlayer;
    return EventHold::none;
}

EventCheckFacts World::CheckFacts() const
{
    EventCheckFacts facts;
    facts.host = m_services.session.IsHost();
    facts.ownSeat = m_services.session.OwnSlot();
    facts.currentSeat = CurrentPlayerIndex();
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        facts.seatKinds[static_cast<size_t>(seat)] = m_services.setup.GetPlayerKind(seat);
        facts.seatHasPlayer[static_cast<size_t>(seat)] = m_cast.players[static_cast<size_t>(seat)] != nullptr;
    }
    facts.walkGrid = &m_WalkGrid;
    facts.goToPointCount = static_cast<int32_t>(m_area.goToPoints.size());
    facts.manhole = m_areaLists.manhole != nullptr;
    facts.areaSuspect = AreaSuspect() != nullptr;
    return facts;
}

bool World::PassesChecks(const QueuedEvent& queued)
{
    const EventCheckFacts facts = CheckFacts();
    const EventVerdict verdict = GameEventCheck::Check(queued.event, queued.origin, facts);
    if (verdict.kind != EventVerdict::run) {
        GameEventCheck::LogRefusal(queued.event, queued.origin, facts, verdict);
        return false;
    }
    if (AcceptsWhereItRuns(queued.event.type) && !IndexedPickObject(queued.event)) {
        RefuseIndexedPick(queued.event, "doesn't exist");
        return false;
    }
    // A walk that ends in a wall is not a walk that any machine planned.
    if (queued.event.type == GameEvent::typePlayerGotoPoint && !queued.origin.local) {
        WorldPlayer* player = CurrentPlayer();
        if (player && !player->CouldEndWalkAt(queued.event.a, queued.event.b)) {
            NSysLog("NET ERROR: got player_goto_point ending at %d,%d, where no walk ends\n", queued.event.a,
                    queued.event.b);
            return false;
        }
    }
    return true;
}

void World::RunQueued(QueuedEvent& queued)
{
    if (!PassesChecks(queued))
        return;
    const EventCheckFacts facts = CheckFacts();
    if (queued.event.type == GameEvent::typeReady) {
        CountReady(queued.origin.local ? facts.ownSeat : queued.origin.seat);
        return;
    }
    if (queued.event.type == GameEvent::typeEndTurn && Synching() && !queued.origin.local &&
        !m_loader->SynchStreamParses(queued.synch)) {
        // The host refuses it before it runs or goes on, so the turn stays
        // with its seat everywhere. The host relays only streams it read, so
        // a client given one it cannot read no longer follows the game.
        if (facts.host)
            NSysLog("NET ERROR: got end_turn from seat %d with a synch stream that does not read\n",
                    queued.origin.seat);
        else
            StopOutOfStep();
        return;
    }
    if (queued.event.type == GameEvent::typeEndTurn && Synching()) {
        // Taken now, so that a later packet cannot replace a stream that was
        // not yet applied.
        m_SynchStream.SetLength(0);
        m_SynchStream.Seek(0, NSysFile::begin);
        if (!queued.synch.empty())
            m_SynchStream.Write(queued.synch.data(), static_cast<uint32_t>(queued.synch.size()));
    }
    const bool relay = facts.host && !queued.origin.local && GameEvent::IsRelayed(queued.event.type);
    m_pRelayPending = relay ? &queued : nullptr;
    Dispatch(queued.event);
    m_pRelayPending = nullptr;
}

void World::Dispatch(const GameEvent& event)
{
    if (!AcceptsWhereItRuns(event.type))
        AcceptEvent();
    if (event.type >= GameEvent::kFirstGameType)
        ExecuteEvent(event);
    else
        ExecuteSessionEvent(event);
}

void World::AcceptEvent()
{
    const QueuedEvent* queued = m_pRelayPending;
    m_pRelayPending = nullptr;
    if (queued)
        m_services.session.Relay(queued->event, queued->origin, queued->synch);
}

void World::CountReady(int32_t seat)
{
    // Only the host waits for the machines.
    if (!m_services.session.IsHost() || seat < 0 || seat > kSeats)
        return;
    size_t machine = kOwnReady;
    if (seat != m_services.session.OwnSlot()) {
        if (seat >= kSeats || m_services.setup.GetPlayerKind(seat) != GameInstance::kindHuman)
            return;
        machine = static_cast<size_t>(seat);
    }
    // A machine answers at most this wait and the next: it cannot pass a
    // wait that has not ended, so further readies are a peer's fault and
    // must not answer waits ahead for it.
    if (m_synch.readiesIn[machine] > m_synch.waitsEnded + 1)
        return;
    ++m_synch.readiesIn[machine];
    PostAllReadyWhenComplete();
}

// Every machine reports once per wait: each human seat's and the host's own,
// whatever its seat holds, so that all_ready never comes before the host
// itself paused. A machine that reports early, for the wait after this one,
// is counted there, and a dropped seat is no longer waited for.
void World::PostAllReadyWhenComplete()
{
    const int32_t own = m_services.session.OwnSlot();
    const int32_t wait = m_synch.waitsEnded + 1;
    const auto answered = [&](size_t machine) { return m_synch.readiesIn[machine] >= wait; };
    bool complete = answered(kOwnReady);
    int8_t count = complete ? 1 : 0;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (seat == own || m_services.setup.GetPlayerKind(seat) != GameInstance::kindHuman)
            continue;
        const bool in = answered(static_cast<size_t>(seat));
        complete = complete && in;
        count = static_cast<int8_t>(count + (in ? 1 : 0));
    }
    m_synch.readyCount = count;
    if (!complete)
        return;
    m_synch.waitsEnded = wait;
    PostEvent({GameEvent::typeAllReady}, true);
    // Readies already in for the next wait show in its count.
    PostAllReadyWhenComplete();
}

void World::ExecuteSessionEvent(const GameEvent& event)
{
    switch (event.type) {
    case GameEvent::typeReady:
        CountReady(m_services.session.OwnSlot());
        break;
    case GameEvent::typePlayerDropped:
        // The host alone decides a drop and tells every client once.
        if (DropPlayer(event.a))
            PostEvent({GameEvent::typePlayerLeft, event.a}, false);
        break;
    default:
        break;
    }
}

bool World::DropPlayer(int32_t seat)
{
    GameInstance& setup = m_services.setup;
    if (seat < 0 || seat >= kSeats || setup.GetPlayerKind(seat) == GameInstance::kindNone)
        return false;
    TurnEngine* engine = m_pTurnEngine.get();
    if (seat == CurrentPlayerIndex()) {
        if (engine) {
            engine->SetState(TurnEngine::stateTurnEnd);
            engine->SetTurnEndAnnounced(true);
        }
        m_synch.endTurnPacketIn = true;
        m_synch.synchDone = true;
        m_synch.localReadyToEnd = true;
        // The bar waits, frozen, for the result of this player's chase, which
        // will not come now.
        m_services.ui.ClearHintFreeze();
    } else if (engine && engine->State() == TurnEngine::statePaused) {
        engine->Resume();
    }
    setup.SetPlayerKind(seat, GameInstance::kindNone);
    m_services.session.ClearSlotId(seat);
    NSysString line;
    line.Format("%s HAS BEEN DROPPED", static_cast<const char*>(setup.GetPlayerName(seat)));
    m_services.ui.AddChatLine(line);
    setup.SetPlayerName(seat, "");
    // A wait for the machines that lacked only this player is over.
    if (setup.GetGameMode() == GameInstance::modeNetwork && m_services.session.IsHost()) {
        m_synch.readiesIn[static_cast<size_t>(seat)] = 0;
        PostAllReadyWhenComplete();
    }
    return true;
}

bool World::WalkCurrentPlayerTo(int32_t x, int32_t y)
{
    WorldPlayer* player = CurrentPlayer();
    if (!player || !player->WalkTo(x, y))
        return false;
    if (player->MotionState() != WorldPlayer::kWalking)
        player->SetMotionState(WorldPlayer::kWalking, false);
    return true;
}

// "No path" is a walk that could not be planned: the arrival runs at once,
// so that the pick's effect is not lost on this machine.
void World::WalkToPick(RufkinObject* object)
{
    if (!WalkCurrentPlayerTo(object->GetX(), object->GetY()))
        HandleWalkDoneEvent();
}

void World::DogFollowsCurrentPlayer()
{
    WorldPlayer* player = CurrentPlayer();
    if (m_cast.dog && player)
        m_cast.dog->SetFollowTarget(player->Object());
}

WorldSuspect* World::AreaSuspect() const
{
    return Suspect(m_AreaSeeding.AreaSuspect(m_area.current));
}

RufkinObject* World::IndexedPickObject(const GameEvent& event) const
{
    const std::vector<RufkinObject*>& list = event.type == GameEvent::typeTrapPick ? m_pieces.trapComponents
                                             : event.type == GameEvent::typeRedHerringPick
                                                 ? m_pieces.redHerrings
                                                 : m_areaLists.interactiveObjects;
    const int32_t index = event.a;
    if (event.type == GameEvent::typeObjectPick && index >= kMaxInteractiveObjects)
        return nullptr;
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

void World::RefuseIndexedPick(const GameEvent& event, const char* why)
{
    const char* what = event.type == GameEvent::typeTrapPick         ? "trap"
                       : event.type == GameEvent::typeRedHerringPick ? "red herring"
                                                                     : "object";
    NSysLog("NET ERROR: got %s pick for index %d, which %s\n", what, event.a, why);
    // The deciding machine charged it, whatever this one finds.
    if (event.type == GameEvent::typeRedHerringPick && m_pTurnEngine)
        m_pTurnEngine->ChargeRedHerring();
}

void World::ExecuteIndexedPick(const GameEvent& event)
{
    RufkinObject* object = IndexedPickObject(event);
    if (!object) {
        RefuseIndexedPick(event, "doesn't exist");
        return;
    }
    if (!AIPickCheck(object)) {
        RefuseIndexedPick(event, "AIPickCheck fails for");
        return;
    }
    AcceptEvent();
    if (event.type == GameEvent::typeObjectPick)
        m_turn.sent.pickClue = event.b;
    WalkToPick(object);
}

void World::ExecuteEvent(const GameEvent& event)
{
    TurnEngine* engine = m_pTurnEngine.get();
    WorldPlayer* player = CurrentPlayer();
    switch (event.type) {
    case GameEvent::typeAllReady:
        if (engine)
            engine->Resume();
        break;
    case GameEvent::typeGameStopped:
        m_services.ui.HideCurrentDialog();
        m_services.session.ResetSlots();
        m_services.setup.Reset();
        m_services.setup.SetStartOrLoad(false);
        m_flags.gameOver = true;
        if (engine)
            engine->Resume();
        break;
    case GameEvent::typeHostLeft:
    case GameEvent::typeSessionLost:
        StopGameLost(event.type == GameEvent::typeHostLeft);
        break;
    case GameEvent::typePlayerLeft:
        DropPlayer(event.a);
        break;
    case GameEvent::typePlayerGotoPoint:
        // The machine that ordered the walk planned it already; the others
        // end theirs where it ends.
        if (DecidesFor(CurrentPlayerIndex()))
            WalkCurrentPlayerTo(event.c, event.d);
        else if (player && player->FollowWalk(event.c, event.d, event.a, event.b) &&
                 player->MotionState() != WorldPlayer::kWalking)
            player->SetMotionState(WorldPlayer::kWalking, false);
        break;
    case GameEvent::typeSusGotoPoint:
        if (WorldSuspect* suspect = AreaSuspect()) {
            RufkinObject* object = suspect->Object();
            object->MoveTo(event.c, event.d, object->GetZ());
            if (!suspect->WalkTo(event.a, event.b)) {
                NSysLog("SUSPECT COULD NOT FIND PATH\n");
            } else {
                suspect->ClearPendingWalk();
                suspect->SetMotionState(WorldPlayer::kWalking, true);
            }
        } else {
            NSysLog("Got sus_goto_point without a suspect\n");
        }
        break;
    case GameEvent::typeSusStartGotoPoint:
        if (WorldSuspect* suspect = AreaSuspect())
            suspect->StartGoToPoint(event.a);
        else
            NSysLog("Got sus_start_goto_point without a suspect\n");
        break;
    case GameEvent::typeObjectPick:
        ExecuteIndexedPick(event);
        break;
    case GameEvent::typePlayerTime:
        if (player)
            player->SetTimeLeft(event.a);
        break;
    case GameEvent::typeAssignChaosSpin:
        NSysLog("Got assign chaos spin packet for player %d\n", event.a);
        if (WorldPlayer* target = static_cast<WorldPlayer*>(PlayerAt(event.a)))
            target->FinishChaosSpin();
        break;
    case GameEvent::typeFunWheelResult:
        m_turn.sent.funWheelResult = event.a;
        m_services.ui.StartWheelSpin(SharedRandom::Wheel::fun);
        DogFollowsCurrentPlayer();
        break;
    case GameEvent::typeChaosWheelResult:
        if (event.a == 1) {
            NSysLog("USING SNACK TO AVOID WHEEL\n");
            if (player)
                player->AddSnacks(-1);
            m_services.ui.Bar().ShowHint(kHintSnackSpent);
        } else {
            m_turn.sent.chaosWheelResult = event.b;
            NSysLog("SPINNING CHAOS WHEEL\n");
            m_services.ui.StartWheelSpin(SharedRandom::Wheel::chaos);
            DogFollowsCurrentPlayer();
        }
        break;
    case GameEvent::typeSetSnacks:
        if (WorldPlayer* target = static_cast<WorldPlayer*>(PlayerAt(event.b)))
            target->SetSnacks(event.a);
        break;
    case GameEvent::typeManholePick: {
        if (event.b == 1)
            m_turn.sent.forceBudgetSpent = true;
        m_turn.sent.manholeArea = event.a;
        const char* name = AreaName(event.a);
        NSysLog("Got manhole pick event -- setting manhole area to go to to %s\n", name ? name : "(none)");
        if (player)
            player->GoToManhole();
        break;
    }
    case GameEvent::typeTrapPick:
        ExecuteIndexedPick(event);
        break;
    case GameEvent::typeRedHerringPick:
        ExecuteIndexedPick(event);
        break;
    case GameEvent::typeSuspectPick:
        NSysLog("Got suspect pick packet at %d,%d\n", event.a, event.b);
        if (WorldSuspect* suspect = AreaSuspect()) {
            RufkinObject* object = suspect->Object();
            object->MoveTo(event.a, event.b, object->GetZ());
            HandleSuspectPick(true);
        }
        break;
    case GameEvent::typeDynamicAreaSeed:
        NSysLog("Got dynamic area seed packet for area %d, player %d, seedindex %d, seedtype %d, clue %d\n", event.d,
                event.e, event.a, event.b, event.c);
        if (!m_AreaSeeding.SetSpot(event.d, event.e, event.a, event.b, event.c))
            NSysLog("NET ERROR: dynamic area seed for area %d, player %d, seedindex %d refused\n", event.d, event.e,
                    event.a);
        break;
    case GameEvent::typeMpWindowOpen:
        if (event.a == 0 && player)
            player->SetTimeLeft(event.b);
        m_flags.mpWindowOpen = event.a != 0;
        NSysLog("Got MP packet for multiplayer window open with data %d\n", event.a);
        break;
    case GameEvent::typeEndTurn:
        ExecuteEndTurn();
        break;
    case GameEvent::typeDropTrapComponent:
        if (player)
            player->DropTrapComponent(event.a, true);
        break;
    case GameEvent::typeAreaSignPick: {
        if (event.b == 1)
            m_turn.sent.forceBudgetSpent = true;
        RufkinObject* sign = AreaSignFor(event.a);
        if (sign && AIPickCheck(sign))
            WalkToPick(sign);
        break;
    }
    case GameEvent::typeAskCurrentSuspect:
        if (player)
            player->AskCurrentSuspect(event.b);
        break;
    case GameEvent::typePhantomResult:
        ExecutePhantomResult(event);
        break;
    default:
        break;
    }
}

void World::StopGameLost(bool hostLeft)
{
    m_services.ui.AddChatLine(hostLeft ? "HOST HAS LEFT GAME" : "SESSION LOST");
    m_EventQueue.Append({GameEvent::typeGameStopped}, EventOrigin::Local());
}

void World::StopOutOfStep()
{
    NSysLog("NET ERROR: the host's end-of-turn synch stream does not read; the game stops\n");
    StopGameLost(false);
}

// The turn owner ended its turn; this machine follows.
void World::ExecuteEndTurn()
{
    TurnEngine* engine = m_pTurnEngine.get();
    WorldPlayer* player = CurrentPlayer();
    if (player && player->GoalState() == WorldPlayer::kGoalGetCaught) {
        NSysLog("Was in process of GET_CAUGHT when got end_turn message\n");
        if (m_cast.villain)
            m_cast.villain->ReturnHome();
        m_chase.running = false;
        player->SetMotionState(WorldPlayer::kStanding, true);
        player->SetGoalState(WorldPlayer::kGoalNone);
        if (engine)
            engine->LoseNextTurn();
    }
    if (engine)
        engine->SetTurnEndAnnounced(true);
    if (!Synching())
        return;
    m_synch.endTurnPacketIn = true;
    if (m_synch.localReadyToEnd) {
        NSysLog("SynchEndTurn because got packet & local was already ready\n");
        SynchEndTurn(true);
    } else {
        NSysLog("Got end turn packet, but we're not ready yet\n");
        m_synch.endTurnWaitStart = m_services.stopwatch.Elapsed();
        m_synch.synchDone = false;
    }
}

void World::ExecutePhantomResult(const GameEvent& event)
{
    WorldPlayer* player = CurrentPlayer();
    m_services.ui.ClearHintFreeze();
    if (m_pTurnEngine)
        m_pTurnEngine->SetState(TurnEngine::stateChase);
    if (!player)
        return;
    player->EnterChase();
    m_chase.running = true;
    const int32_t seat = CurrentPlayerIndex();
    if (event.a == 1) {
        NSysLog("Packet that current player (%d) got away from phantom and went to %d\n", seat, event.b);
        player->SetGoalState(WorldPlayer::kGoalGotAway);
        player->SetExitArea(event.b);
    } else {
        NSysLog("Packet that current player (%d) got caught by phantom\n", seat);
        player->SetGoalState(WorldPlayer::kGoalGetCaught);
        if (m_cast.villain) {
            m_cast.villain->SetVisible(true);
            m_cast.villain->SetCurrentAction(WorldVillain::kActionCatch);
        }
    }
}
