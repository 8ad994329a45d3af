#include "Support/HeadlessUi.h"

#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Rules/WorldPlayer.h"

void HeadlessUi::PlayBungledMovie(int32_t suspect)
{
    FakeGameUi::PlayBungledMovie(suspect);
    if (world)
        world->SetDialogOpen(false);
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
