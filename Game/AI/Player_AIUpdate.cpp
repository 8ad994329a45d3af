#include "AI/AIActionQueue.h"
#include "AI/GameEvent.h"
#include "AI/GameUi.h"
#include "AI/PlayerGameView.h"
#include "AI/Player_AI.h"
#include "AI/QueuedAction.h"
#include "AI/SeedingView.h"
#include "AI/TurnState.h"
#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"

// The frame's update of a player: the chase goals of every player, the
// waits on dialogs and on the action queue, the help hints of humans, the
// turn clock, and the goals and thinks of a computer player.

namespace {

constexpr int32_t kGoalChaosWheel = 8;
constexpr int32_t kGoalChaseRun = 20;

// While a system dialog is up nothing of the game moves.
bool IsSystemDialog(int32_t id) noexcept
{
    return id == DialogIds::kEscapeDlg || id == DialogIds::kOptionsDlg || id == DialogIds::kSaveGameDlg ||
           id == DialogIds::kRulesSelectionDlg || id == DialogIds::kTextViewDlg || id == DialogIds::kReallyExitDlg;
}

bool IsTimedVariant(int32_t variant) noexcept
{
    return variant == GameInstance::variantTimedTurns || variant == GameInstance::variantMultiTimed;
}

bool IsNetworkVariant(int32_t variant) noexcept
{
    return variant == GameInstance::variantMultiStandard || variant == GameInstance::variantMultiTimed;
}

}  // namespace

void Player_AI::Update()
{
    PlayerGameView* world = Controller();
    TurnState* engine = world ? world->Engine() : nullptr;
    if (!world || !engine) {
        Mobile_AI::Update();
        return;
    }
    GameUi& ui = world->Ui();
    if (IsSystemDialog(ui.CurrentDialogId()))
        return;
    const bool current = world->GetCurrentPlayerIndex() == m_slot;
    if (ChaseGoalStep(*world, current))
        return;
    if (QueueWaitStep(*world, current))
        return;
    if (m_arrival) {
        Mobile_AI::Update();
        return;
    }
    if (DialogStep(*world, *engine))
        return;
    if (engine->State() == TurnState::statePaused || ShowProximityHint())
        return;
    BudgetStep(*world, *engine, current);
    if (GetMotionState() == motionIdle)
        IdleFidget();
    Mobile_AI::Update();
}

bool Player_AI::ChaseGoalStep(PlayerGameView& world, bool current)
{
    switch (m_goal) {
    case kGoalChaosWheel:
        SpinChaosWheel();
        return false;
    case WorldPlayer::kGoalGetCaught:
        RunQueueHere(world, current);
        GetCaught();
        Mobile_AI::Update();
        return true;
    case kGoalChaseRun:
        ChaseRun();
        if (world.Ui().DialogCurrent() || ShowProximityHint()) {
            Mobile_AI::Update();
            return true;
        }
        return false;
    case WorldPlayer::kGoalGotAway:
        RunQueueHere(world, current);
        GetAway();
        Mobile_AI::Update();
        return true;
    default:
        return false;
    }
}

void Player_AI::RunQueueHere(PlayerGameView& world, bool current)
{
    // The queue has one runner a frame: a visible computer player that is
    // current runs it here, the turn phases run it for everyone else.
    if (current && m_brain && IsVisible())
        world.RunActionQueue();
}

bool Player_AI::QueueWaitStep(PlayerGameView& world, bool current)
{
    const bool busy = !world.ActionQueue().empty() || world.PlayingSound() != QueuedAction::kNoSound;
    if (world.IsMoveLocked()) {
        if (busy)
            return WaitForQueue(world, current);
        if (!IsVisible())
            return true;
        world.SetCameraFollowsPlayer(true);
        world.SetMoveLock(false);
    }
    if (!world.CameraFollowsPlayer() && !world.IsChaseRunning())
        world.SetCameraFollowsPlayer(true);
    return m_brain && busy && WaitForQueue(world, current);
}

bool Player_AI::WaitForQueue(PlayerGameView& world, bool current)
{
    Animate();
    if (GetMotionState() == motionIdle)
        IdleFidget();
    RunQueueHere(world, current);
    return true;
}

bool Player_AI::DialogStep(PlayerGameView& world, TurnState& engine)
{
    const bool network = IsNetworkVariant(world.Setup().GetVariant());
    const bool acts = network && world.DecidesFor(world.GetCurrentPlayerIndex());
    if (world.Ui().DialogCurrent()) {
        if (m_brain)
            return true;
        // The other machines hold their clock while this one's window is up.
        if (acts && !world.IsMPWindowOpen()) {
            world.PostEvent({GameEvent::typeMpWindowOpen, 1, -1}, false);
            world.SetMPWindowOpen(true);
        }
        Mobile_AI::Update();
        return true;
    }
    if (m_brain)
        return false;
    // Every human of this machine comes here, the current player or not; the
    // others set the current player's clock to what the closing carries.
    const WorldPlayer* current = world.CurrentPlayer();
    if (acts && current && world.IsMPWindowOpen()) {
        world.PostEvent({GameEvent::typeMpWindowOpen, 0, current->TimeLeft()}, false);
        world.SetMPWindowOpen(false);
    }
    if (world.IsMPWindowOpen()) {
        // Another machine's window is up.
        Mobile_AI::Update();
        return true;
    }
    if (engine.IsTurnEndAnnounced() && !world.PickPending())
        engine.SetState(TurnState::stateTurnEnd);
    return false;
}

void Player_AI::BudgetStep(PlayerGameView& world, TurnState& engine, bool current)
{
    // Only the machine that decides for the seat carries out its goals: the
    // others follow its events. The synch brings every seat's goal to every
    // machine, and a goal run here too would walk the player elsewhere.
    const bool here = world.DecidesFor(world.GetCurrentPlayerIndex());
    if (IsTimedVariant(world.Setup().GetVariant())) {
        // The clock runs once a frame, in the current player's update only.
        if (current)
            engine.Tick(world.GetFrameMs());
        if (current && m_timeLeft > 0 && here)
            CarryOutGoal(world, engine, true);
        return;
    }
    if (current && m_movePoints > 0 && here) {
        CarryOutGoal(world, engine, false);
        return;
    }
    if (current && m_brain && here && engine.State() != TurnState::stateBudgetSpent &&
        engine.State() != TurnState::stateTurnEnd)
        engine.SetState(TurnState::stateBudgetSpent);
}

void Player_AI::CarryOutGoal(PlayerGameView& world, TurnState& engine, bool timed)
{
    if (m_goal != WorldPlayer::kGoalNone) {
        if (m_goal != kGoalChaosWheel)
            RunGoal();
        return;
    }
    Brain* brain = BrainWithEngine();
    if (!brain)
        return;
    if (const int32_t next = m_queue ? m_queue->Next() : 0; next != 0) {
        m_goal = next;
        return;
    }
    if (IsWalking() || world.PickPending() || engine.State() == TurnState::stateTurnEnd)
        return;
    if (timed)
        brain->ThinkTime();
    else
        brain->ThinkPoints();
}
