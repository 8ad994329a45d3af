#include "AI/Brain.h"
#include "AI/GameSettings.h"
#include "AI/GameUi.h"
#include "AI/Mobile_AI.h"
#include "AI/TurnDisplay.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldVillain.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Rules/GameSession.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysStopwatch.h"
#include "World/ObjectType.h"
#include "World/RufkinObject.h"

// The turn phase machine: each frame the work of the turn engine's state,
// the end-of-turn synch of network games and the hand-over to the next
// player.

namespace {

constexpr int32_t kVoiceTurnStart = 7;
constexpr int32_t kHintSnackSpent = 34;
// The goal state of a computer player that spins the chaos wheel.
constexpr int32_t kGoalSpinChaosWheel = 8;
// The wheel question dialog's modes.
constexpr int32_t kWheelChaosSpin = 0;
constexpr int32_t kWheelFunForSnack = 1;
constexpr int32_t kWheelGiveChaosSpin = 5;
constexpr int8_t kTurnPoints = 3;
constexpr int32_t kTurnTimeMs = 60000;
// A received end of turn is applied at least this long after it arrived,
// whether or not this machine came to the end of the turn itself.
constexpr uint32_t kSynchTimeoutMs = 20000;

}  // namespace

void World::RunTurnPhase()
{
    TurnEngine* engine = m_pTurnEngine.get();
    if (!engine)
        return;
    GameUi& ui = m_services.ui;
    if (!ui.DialogCurrent())
        ui.DestroyLeftWindow();

    WorldPlayer* player = CurrentPlayer();
    if (IsActionQueueBusy()) {
        // A pause for a dialog that has gone ends even while the queue is
        // busy: a paused network game freezes the suspect, and the queue may
        // wait on that suspect's animation.
        if (engine->State() == TurnEngine::statePaused && !ui.DialogCurrent())
            engine->Step();
        // A visible computer player runs the queue in its own update.
        if (!player || !player->HasBrain() || !player->Object()->IsVisible())
            RunActionQueue();
        return;
    }
    if (player && player->GetArrivalFlag())
        return;

    if (m_turn.suspectReached) {
        if (player && !player->HasBrain()) {
            // The question waits for the dialog in front (often the
            // proximity hint) rather than being lost.
            if (ui.DialogCurrent())
                return;
            ui.ShowAskSuspect(CurrentPlayerIndex(), m_AreaSeeding.AreaSuspect(m_area.current));
        }
        ClearPendingPick();
        if (player && player->HasBrain())
            engine->ChargeSuspect();
        if (player)
            player->SetGoalState(WorldPlayer::kGoalNone);
        m_turn.suspectReached = false;
        return;
    }

    if (IsNetworkGame() && Synching() && m_synch.endTurnPacketIn && !m_synch.localReadyToEnd &&
        m_services.stopwatch.Elapsed() - m_synch.endTurnWaitStart >= kSynchTimeoutMs) {
        NSysLog("SynchEndTurn because timeout and local wasn't ready\n");
        SynchEndTurn(false);
    }

    switch (engine->State()) {
    case TurnEngine::stateTurnStart:
        if (player)
            RunTurnStart(*engine, *player);
        break;
    case TurnEngine::stateFunWheelOffer:
        if (player)
            RunFunWheelOffer(*engine, *player);
        break;
    case TurnEngine::stateWaiting:
        if (TurnStartHint())
            engine->Step();
        break;
    case TurnEngine::stateAreaChange:
        RunAreaChange(*engine, player);
        break;
    case TurnEngine::stateBudgetSpent:
        if (player)
            RunChaosAssignment(*engine, *player);
        break;
    case TurnEngine::stateTurnEnd:
        if (player)
            RunTurnEnd(*engine, *player);
        break;
    case TurnEngine::stateIdle:
        break;
    default:
        // The chase (until it ends), 7, 8 and anything above 9.
        engine->Step();
        break;
    }
}

void World::SynchEndTurn(bool runPhase)
{
    // No turn ends on a refused stream: this machine's own state would split
    // it from the others. Nothing is held for the stream any more, so the
    // stop runs.
    if (!m_loader->MultiplayerLoad()) {
        m_synch.endTurnPacketIn = false;
        m_synch.synchDone = true;
        StopOutOfStep();
        return;
    }
    if (m_pTurnEngine)
        m_pTurnEngine->SetState(TurnEngine::stateTurnEnd);
    m_synch.synchDone = true;
    m_synch.endTurnPacketIn = true;
    if (runPhase)
        RunTurnPhase();
}

bool World::TurnStartHint()
{
    const WorldPlayer* player = CurrentPlayer();
    GameUi& ui = m_services.ui;
    if (!m_services.settings.HelpHints() || !player || player->HasBrain() ||
        ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kTurnPagesFirst))
        return true;
    if (!ui.DialogCurrent())
        ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kTurnPagesFirst);
    return false;
}

void World::CheckForVillain(WorldPlayer& player)
{
    if (IsNetworkGame())
        return;
    NSysLog("CHECKING FOR VILLIAN\n");
    player.RollPhantom();
}

void World::MarkExploredArea(WorldPlayer& player, int32_t area)
{
    if (!player.HasBrain())
        return;
    player.MarkExplored(area);
    const char* name = AreaName(area);
    NSysLog("*** Setting explored area to %s\n", name ? name : "");
}

void World::ArriveByManhole(WorldPlayer& player)
{
    if (!player.CameByManhole())
        return;
    RunManholeArrival();
    player.SetCameByManhole(false);
}

void World::ReportReady()
{
    if (IsHost())
        m_EventQueue.Append({GameEvent::typeReady}, EventOrigin::Local());
    else
        m_services.session.SendEvent({GameEvent::typeReady});
}

void World::RunTurnStart(TurnEngine& engine, WorldPlayer& player)
{
    GameUi& ui = m_services.ui;
    if (player.HasLostTurn()) {
        if (!ui.IsLostTurnShown())
            ui.ShowLostTurn();
        return;
    }
    if (!m_phaseFlags.startVoicePlayed) {
        QueuePlayerVoice(kVoiceTurnStart, 1);
        m_camera.followsPlayer = true;
        m_flags.moveLock = false;
        Dog();
        m_phaseFlags.startVoicePlayed = true;
    }
    if (m_phaseFlags.chaosDialogShown) {
        if (ui.DialogCurrent())
            return;
        m_phaseFlags.chaosDialogShown = false;
        ui.DestroyLeftWindow();
    } else if (player.IsChaosSpinPending()) {
        player.ClearChaosSpinPending();
        if (!player.HasBrain()) {
            m_phaseFlags.chaosDialogShown = true;
            const int32_t seat = CurrentPlayerIndex();
            if (m_services.settings.HelpHints() || !IsNetworkGame() || OwnSeat() == seat)
                ui.ShowWheelQuestion(kWheelChaosSpin);
            else
                NSysLog("DO NOTHING\n");
            return;
        }
        Brain* brain = player.GetBrain();
        if (brain && brain->SpendsSnackOnChaos()) {
            player.AddSnacks(-1);
            Display().ShowHint(kHintSnackSpent);
            if (IsNetworkGame())
                PostEvent({GameEvent::typeChaosWheelResult, 1}, false);
        } else {
            player.SetGoalState(kGoalSpinChaosWheel);
        }
    }
    CheckForVillain(player);
    m_phaseFlags.startVoicePlayed = false;
    engine.Step();
}

void World::RunFunWheelOffer(TurnEngine& engine, WorldPlayer& player)
{
    GameUi& ui = m_services.ui;
    if (player.Snacks() <= 0) {
        player.StartTurnClock();
        engine.Step();
        return;
    }
    if (m_phaseFlags.funWheelOfferShown) {
        if (ui.DialogCurrent())
            return;
        m_phaseFlags.funWheelOfferShown = false;
        ui.DestroyLeftWindow();
        engine.Step();
        player.StartTurnClock();
        return;
    }
    m_phaseFlags.funWheelOfferShown = true;
    if (!player.HasBrain()) {
        // Another seat's machine waits for the answer's events.
        if (!IsNetworkGame() || OwnSeat() == CurrentPlayerIndex())
            ui.ShowWheelQuestion(kWheelFunForSnack);
        return;
    }
    player.FunWheelHook();
    engine.Step();
    player.StartTurnClock();
    m_phaseFlags.funWheelOfferShown = false;
}

bool World::MovePlayerToArea(TurnEngine& engine, WorldPlayer& player, int32_t area)
{
    const int32_t seat = CurrentPlayerIndex();
    // "The brain drops its plans": the callers have set the goal to 0.
    if (player.HasBrain())
        player.ResetBrain();
    const bool ownsDog = seat == m_turn.dogOwner;
    // The placement puts it by the way in from the area it leaves. Only the
    // owner's brain keeps a route; every machine runs this move, so each
    // must name the same area here or the players land on different tiles.
    player.SetRouteArea(m_area.current);
    if (m_area.current != kNoArea) {
        player.Mobile()->SetLastLocation(-1, -1, m_area.current);
        m_loader->UnloadArea();
    }
    m_area.current = area;
    MarkExploredArea(player, area);
    m_AreaSeeding.MovePlayer(seat, area);
    if (!m_loader->ChangeArea(area))
        return false;
    engine.HandOverIfEnded();
    m_loader->SetUpArea();
    m_turn.nextArea = kNoArea;
    m_turn.pendingArea = kNoArea;
    if (m_services.setup.GetVariant() == GameInstance::variantExplore || ownsDog)
        DogFollowsCurrentPlayer();
    return true;
}

void World::RunAreaChange(TurnEngine& engine, WorldPlayer* player)
{
    if (m_turn.nextArea != kNoArea && !IsArea(m_turn.nextArea)) {
        NSysLog("ERROR: World: area %d to change to is outside 0-8; staying.\n", m_turn.nextArea);
        m_turn.nextArea = kNoArea;
    }
    if (m_turn.nextArea != kNoArea && player && !MovePlayerToArea(engine, *player, m_turn.nextArea))
        return;
    engine.Step();
    ResumeSavedTurnState(engine);
    if (IsNetworkGame())
        engine.Pause();
    if (player)
        ArriveByManhole(*player);
}

void World::RunChaosAssignment(TurnEngine& engine, WorldPlayer& player)
{
    if (m_services.ui.DialogCurrent())
        return;
    if (IsNetworkGame() && m_flags.mpWindowOpen && !player.HasBrain())
        return;
    if (m_phaseFlags.chaosAssignShown) {
        m_phaseFlags.chaosAssignShown = false;
        engine.Step();
        return;
    }
    if (player.HasBrain()) {
        NSysLog("ASKING PLAYER TO ASSIGN WHEEL OF CHAOS\n");
        player.AssignChaosSpin();
        engine.Step();
        return;
    }
    if (player.Snacks() <= 0 || (IsNetworkGame() && OwnSeat() != CurrentPlayerIndex())) {
        engine.Step();
        return;
    }
    m_services.ui.ShowWheelQuestion(kWheelGiveChaosSpin);
    m_phaseFlags.chaosAssignShown = true;
}

bool World::SynchTurnEnd(TurnEngine& engine, int32_t seat)
{
    const bool decides = DecidesFor(seat);
    if (!Synching()) {
        // The others follow the owner's announced end of turn.
        if (!decides)
            return engine.IsTurnEndAnnounced();
        PostEvent({GameEvent::typeEndTurn}, false);
        return true;
    }
    if (decides) {
        NSysLog("Ending turn & sending out synch save file for player %d\n", seat);
        if (!m_loader->MultiplayerSave()) {
            // The stream is written to memory, so only a piece that cannot
            // be written fails it. The others cannot follow a turn ended
            // without it: the turn ends nowhere, the part written is not
            // sent, and the game stops as for a lost session.
            NSysLog("NET ERROR: the end-of-turn synch stream of player %d could not be written; the game stops\n",
                    seat);
            m_SynchStream.SetLength(0);
            m_SynchStream.Seek(0, NSysFile::begin);
            StopGameLost(false);
            return false;
        }
        PostEvent({GameEvent::typeEndTurn}, false);
    } else {
        if (!m_synch.endTurnPacketIn) {
            // The owner's end_turn, or the time-out after it, goes on.
            if (!m_synch.localReadyToEnd)
                NSysLog("Ready for character %d to end turn, but haven't gotten packet from them yet\n", seat);
            m_synch.localReadyToEnd = true;
            return false;
        }
        if (!m_synch.synchDone)
            SynchEndTurn(false);
    }
    m_synch.endTurnPacketIn = false;
    m_synch.localReadyToEnd = false;
    return true;
}

void World::RunTurnEnd(TurnEngine& engine, WorldPlayer& player)
{
    if (m_services.ui.DialogCurrent())
        return;
    const int32_t seat = CurrentPlayerIndex();
    if (IsNetworkGame() && !SynchTurnEnd(engine, seat))
        return;
    NSysLog("Truly ending turn\n");
    // A turn ended within one of its phases (a chaos spin's end of turn at
    // its start) leaves the next one nothing: its start voice would go
    // unplayed, which a game loaded here plays.
    m_phaseFlags = {};
    engine.SetTurnEndAnnounced(false);
    player.Mobile()->Stop();
    // A walk to a point (a manhole's) that the turn's end cut short is over:
    // left pending, the player's next walk would end by a jump to it, which a
    // game loaded here, not carrying it, would not make.
    player.Mobile()->SetPointPending(false);

    // A next seat outside 0-3 or without a player (Explore has none) is the
    // same player again: nobody else can take the turn.
    const int32_t next = engine.NextPlayer();
    auto* nextPlayer = static_cast<WorldPlayer*>(PlayerAt(next));
    const bool handOver = nextPlayer && next != seat;
    ForgetEndedTurn(handOver ? *nextPlayer : player, handOver ? next : seat);
    if (handOver) {
        nextPlayer->SetTimeLeft(kTurnTimeMs);
        HandOverTo(engine, player, next);
        return;
    }
    player.SetTimeLeft(kTurnTimeMs);
    player.SetMovePoints(kTurnPoints, true);
    // The same player goes on: what the villain showed still belongs to the
    // turn that ended, as on a hand-over.
    if (m_cast.villain)
        m_cast.villain->Hide();
    if (m_turn.pendingArea != kNoArea) {
        const int32_t destination = m_turn.pendingArea;
        m_turn.nextArea = destination;
        if (!MovePlayerToArea(engine, player, destination))
            return;
        ArriveByManhole(player);
        m_turn.pendingArea = kNoArea;
    }
    engine.Step();
}

void World::ForgetEndedTurn(WorldPlayer& player, int32_t seat)
{
    // What the deciding machine sent about the ended turn (a manhole's
    // destination among them) and the pick it left pending belong to it.
    m_turn.sent = {};
    ClearPendingPick();
    // So does its window: the decider may hand over before its players see
    // the window closed (a lost turn's notice ends the turn as it goes), and
    // no machine may hold the next turn's clock for it.
    m_flags.mpWindowOpen = false;
    // The synch brings the seat's goal of its last turn's end to every
    // machine. Only the deciding machine carries such goals out; one left on
    // another would start there before the decider's events.
    if (!DecidesFor(seat) && !PlayerTurn::IsChaseGoal(player.GoalState()))
        player.SetGoalState(WorldPlayer::kGoalNone);
}

void World::HandOverTo(TurnEngine& engine, WorldPlayer& old, int32_t next)
{
    WorldPlayer& player = *m_cast.players[static_cast<size_t>(next)];
    const int32_t oldSeat = CurrentPlayerIndex();
    if (const int32_t area = m_AreaSeeding.GetPlayerArea(next); area != m_area.current && area != kNoArea)
        m_turn.handOverSeed = m_services.random.State();
    if (player.HasBrain()) {
        player.ResetBrain();
        player.SetGoalState(WorldPlayer::kGoalNone);
        player.Mobile()->ClearPath();
    }
    const int32_t area = m_AreaSeeding.GetPlayerArea(next);
    const bool keepsArea = area == m_area.current;
    MarkExploredArea(player, area);
    old.SetMovePoints(kTurnPoints, false);
    Dog();

    RufkinObject& oldObject = *old.Object();
    Mobile_AI& oldMover = *old.Mobile();
    const bool pending = m_turn.pendingArea != kNoArea;
    if (area == m_area.current) {
        if (IsNetworkGame())
            ReportReady();
        if (!pending) {
            // It stays in the world; its animations load again when used.
            oldMover.SetLastLocation(oldObject.GetX(), oldObject.GetY(), m_area.current);
            if (ObjectType* type = oldObject.GetType()) {
                for (int32_t i = 0; i < type->GetAnimationCount(); ++i)
                    type->UnloadAnimation(i);
            }
        } else {
            oldMover.SetLastLocation(-1, -1, m_area.current);
            m_AreaSeeding.MovePlayer(oldSeat, m_turn.pendingArea);
            m_turn.pendingArea = kNoArea;
            TakeOut(&oldObject);
        }
        engine.HandOverIfEnded();
        m_turn.nextArea = kNoArea;
    } else {
        if (pending)
            oldMover.SetLastLocation(-1, -1, m_area.current);
        else
            oldMover.SetLastLocation(oldObject.GetX(), oldObject.GetY(), m_area.current);
        if (area != kNoArea) {
            m_loader->UnloadArea();
            m_area.current = area;
            if (pending) {
                m_AreaSeeding.MovePlayer(oldSeat, m_turn.pendingArea);
                m_turn.pendingArea = kNoArea;
            }
            m_loader->SetLoadScreen(next);
            const bool loaded = m_loader->ChangeArea(area);
            m_loader->ClearLoadScreen();
            if (!loaded)
                return;
            engine.HandOverIfEnded();
            m_loader->SetUpArea();
            m_turn.nextArea = kNoArea;
            player.RestartIdleTimer();
        }
    }

    engine.Step();
    if (IsNetworkGame())
        engine.Pause();
    if (keepsArea) {
        // What the villain showed belongs to the turn that ended, as where
        // the area is built anew: a game saved now has none of it.
        if (m_cast.villain)
            m_cast.villain->Hide();
        KeepAreaForSave();
    }
    if (WorldPlayer* current = CurrentPlayer()) {
        Mobile_AI& mover = *current->Mobile();
        mover.SetLastLocation(mover.GetLastX(), mover.GetLastY(), m_area.current);
        m_turn.handOverByManhole = current->CameByManhole();
        ArriveByManhole(*current);
    }
}
