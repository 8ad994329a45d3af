#include "Support/HeadlessUi.h"

#include <array>

#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Rules/WorldPlayer.h"
#include "Sys/NSysLog.h"

namespace {

constexpr int32_t kTrapSlots = 4;
constexpr int32_t kCluesPerSuspect = 3;
constexpr int32_t kGoalFunWheel = 7;
constexpr int32_t kGoalChaosWheel = 8;

// The outcome of each of a wheel's twelve segments.
constexpr std::array<int32_t, SharedRandom::kWheelSegments> kFunOutcome{0, 1, 2, 3, 4, 1, 5, 0, 2, 1, 4, 6};
constexpr std::array<int32_t, SharedRandom::kWheelSegments> kChaosOutcome{0, 1, 2, 3, 4, 1, 5, 6, 7, 5, 2, 3};

void DropAll(WorldPlayer& player)
{
    for (int32_t slot = 0; slot < kTrapSlots; ++slot) {
        if (player.ComponentInSlot(slot) >= 0)
            player.DropTrapComponent(slot, false);
    }
}

void ApplyFunOutcome(int32_t outcome, WorldPlayer& player, TurnEngine& engine)
{
    switch (outcome) {
    case 0:
        engine.AddLargeBonus();
        break;
    case 1:
        engine.AddSmallBonus();
        break;
    case 2:
        engine.GrantExtraTurn();
        break;
    case 3:
        engine.GrantFreeAreaChange();
        break;
    case 4:
        engine.GrantFreeTrapComponent();
        break;
    case 5:
        engine.GrantTameEvents();
        break;
    default:
        player.AddSnacks(2);
        break;
    }
}

void ApplyChaosOutcome(int32_t outcome, World& world, WorldPlayer& player, TurnEngine& engine)
{
    switch (outcome) {
    case 0:
        DropAll(player);
        break;
    case 1:
        engine.SetState(TurnEngine::stateTurnEnd);
        break;
    case 2:
        engine.ImposePenalty();
        break;
    case 3:
        // A human's chase is the chase sequence's, which no headless seat
        // reaches: its wheel question is answered at once.
        if (player.GetBrain())
            player.EndChase();
        break;
    case 4:
        if (player.HasRarePiece())
            player.DropTrapComponent(0, false);
        break;
    case 5:
        engine.TakeSmallPenalty();
        break;
    case 6: {
        // One common piece, the first held from a drawn slot on.
        const auto n = static_cast<int32_t>(world.Random().Draw(3));
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t slot = (n + i) % 3 + 1;
            if (player.ComponentInSlot(slot) >= 0) {
                player.DropTrapComponent(slot, false);
                break;
            }
        }
        break;
    }
    default:
        player.AddSnacks(-2);
        break;
    }
}

// What a wrong accusation costs in snacks: one, and one more for each clue
// about the suspect that the player has not found.
int32_t ClueState(const WorldPlayer& player, int32_t suspect)
{
    int32_t missing = kCluesPerSuspect;
    for (int32_t clue : player.FoundClues()) {
        if (clue / kCluesPerSuspect == suspect)
            --missing;
    }
    return 1 + missing;
}

}  // namespace

void HeadlessUi::PlayBungledMovie(int32_t suspect)
{
    FakeGameUi::PlayBungledMovie(suspect);
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    TurnEngine* engine = world ? world->Engine() : nullptr;
    if (!player || !engine)
        return;
    // The accusation dialog: the bungled trap costs snacks and the trap.
    player->AddSnacks(-ClueState(*player, suspect));
    DropAll(*player);
    // The movie dialog once its movie has played: the accusation goal is
    // over, the game comes back and the trap is paid for (the turn ends
    // when that takes the last points).
    player->SetGoalState(WorldPlayer::kGoalNone);
    HideCurrentDialog();
    world->SetDialogOpen(false);
    RedrawBottomBar();
    engine->PayTrap();
}

void HeadlessUi::PlaySuccessMovies(int32_t suspect)
{
    FakeGameUi::PlaySuccessMovies(suspect);
    if (!world)
        return;
    winner = world->CurrentPlayerIndex();
    world->SetGameOver();
}

void HeadlessUi::ShowWheel(SharedRandom::Wheel wheel)
{
    FakeGameUi::ShowWheel(wheel);
    m_wheelShown = true;
    // The spin of a network game is replayed on the other machines, which
    // this interface does not do yet: there the wheel applies nothing.
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    TurnEngine* engine = world ? world->Engine() : nullptr;
    if (!player || !engine || world->IsNetworkGame())
        return;
    const bool fun = wheel == SharedRandom::Wheel::fun;
    const int32_t segment = fun ? world->SpinFunWheel() : world->SpinChaosWheel();
    NSysLog(fun ? "Fun Wheel Result = %d\n" : "Chaos Wheel Result = %d\n", segment);
    const auto at = static_cast<size_t>(segment);
    // The spin dialog applies the outcome once its wheel has stopped.
    if (fun)
        ApplyFunOutcome(kFunOutcome.at(at), *player, *engine);
    else
        ApplyChaosOutcome(kChaosOutcome.at(at), *world, *player, *engine);
    // An outcome that gave the player another goal (the chase) leaves no
    // wheel goal to end.
    const int32_t goal = player->GoalState();
    if (goal != kGoalFunWheel && goal != kGoalChaosWheel)
        m_wheelShown = false;
}

bool HeadlessUi::IsWheelSpinning() const
{
    const bool spinning = m_wheelShown || wheelSpinning;
    m_wheelShown = false;
    return spinning;
}

void HeadlessUi::ShowLostTurn()
{
    FakeGameUi::ShowLostTurn();
    // As the dialog does once its time is up.
    lostTurnShown = false;
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    TurnEngine* engine = world ? world->Engine() : nullptr;
    if (!player || !engine)
        return;
    player->SetLostTurn(false);
    engine->SetState(TurnEngine::stateTurnEnd);
}
