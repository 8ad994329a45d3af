#include "Support/HeadlessUi.h"

#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Rules/WorldPlayer.h"

namespace {

constexpr int32_t kTrapSlots = 4;
constexpr int32_t kCluesPerSuspect = 3;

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
    for (int32_t slot = 0; slot < kTrapSlots; ++slot) {
        if (player->ComponentInSlot(slot) >= 0)
            player->DropTrapComponent(slot, false);
    }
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
