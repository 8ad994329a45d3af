/*
 * Seats a computer player in a fake context, builds the turn engine on that context and leaves it
 * waiting with 3 points and 60000 ms.
 */
#include "Support/BrainFixture.h"

#include "Base/GameInstance.h"

BrainFixture::BrainFixture(int32_t variant)
{
    context.setup.SetVariant(variant);
    context.AddPlayer(0, GameInstance::kindSmartComputer);
    engine = TurnEngine::Create(variant, context);
    engine->SetPlayer(0);
    engine->SetState(TurnEngine::stateWaiting);
    SetPoints(3);
    SetTime(60000);
}

void BrainFixture::SetPoints(int8_t points)
{
    player.movePoints = points;
    context.Player(0).movePoints = points;
}

void BrainFixture::SetTime(int32_t ms)
{
    player.timeLeft = ms;
    context.Player(0).timeLeft = ms;
}

// Tries states 1, 2, 3 and so on, each with a fresh generator. There is no upper bound, so the
// ranges must be reachable; an empty list gives 1.
uint32_t BrainFixture::StateForPercents(std::initializer_list<std::pair<int32_t, int32_t>> ranges)
{
    for (uint32_t state = 1;; ++state) {
        SharedRandom random;
        random.SetState(state);
        bool fits = true;
        for (const auto& [low, high] : ranges) {
            const int32_t pct = random.DrawPercent();
            fits = fits && pct >= low && pct <= high;
        }
        if (fits)
            return state;
    }
}
