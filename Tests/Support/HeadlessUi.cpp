#include "Support/HeadlessUi.h"

#include "Rules/World.h"

void HeadlessUi::PlaySuccessMovies(int32_t suspect)
{
    FakeGameUi::PlaySuccessMovies(suspect);
    if (!world)
        return;
    winner = world->CurrentPlayerIndex();
    world->SetGameOver();
}
