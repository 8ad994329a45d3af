/*
 * Translates a wheel segment into an outcome code and carries that code out on the turn engine or
 * the current player. EndSpin sends the dog back to the player and passes the code to Apply, which
 * chooses the fun or the chaos rules. The pending-spin mark is cleared in EndSpin for the fun
 * wheel, but in Apply for the chaos wheel, where the outcome decides whether it goes.
 */
#include "Rules/WheelOutcome.h"

#include <array>

#include "AI/WorldPlayer.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"

namespace {

using Wheel = SharedRandom::Wheel;

// Outcome codes by segment: several segments share an outcome, so the odds
// differ between outcomes.
constexpr std::array<int32_t, SharedRandom::kWheelSegments> kFunOutcomes{0, 1, 2, 3, 4, 1, 5, 0, 2, 1, 4, 6};
// Codes 1, 2, 3 and 5 fill two of the twelve segments each, the other codes one. On the fun wheel
// code 1 fills three (1, 5 and 9) and code 6 just segment 11.
constexpr std::array<int32_t, SharedRandom::kWheelSegments> kChaosOutcomes{0, 1, 2, 3, 4, 1, 5, 6, 7, 5, 2, 3};

// The values are the codes in kFunOutcomes, so a renumbering has to change the table too.
enum FunOutcome : int32_t {
    funLargeBonus = 0,
    funSmallBonus = 1,
    funExtraTurn = 2,
    funFreeAreaChange = 3,
    funFreeTrapComponent = 4,
    funTameEvents = 5,
    funTwoSnacks = 6,
};

enum ChaosOutcome : int32_t {
    chaosDropAll = 0,
    chaosEndTurn = 1,
    chaosPenalty = 2,
    chaosVillain = 3,
    chaosDropRare = 4,
    chaosSmallPenalty = 5,
    chaosDropCommon = 6,
    chaosLoseSnacks = 7,
};

constexpr int32_t kWheelSnacks = 2;
// The common pieces lie in the slots after this one, 1 to 3, which is why DropCommonPiece adds 1
// to its remainder.
constexpr int32_t kRareSlot = 0;
constexpr int32_t kCommonSlots = 3;

}  // namespace

int32_t WheelOutcome::ForSegment(Wheel wheel, int32_t segment) noexcept
{
    if (segment < 0 || segment >= static_cast<int32_t>(SharedRandom::kWheelSegments))
        return kNone;
    const auto& outcomes = wheel == Wheel::fun ? kFunOutcomes : kChaosOutcomes;
    return outcomes[static_cast<size_t>(segment)];
}

void WheelOutcome::EndSpin(Wheel wheel, int32_t outcome)
{
    // The player is fetched before the outcome takes effect, so the mark is cleared on the one who
    // spun.
    WorldPlayer* player = m_world.CurrentPlayer();
    if (WorldDog* dog = m_world.CurrentDog(); dog && player)
        dog->SetFollowTarget(player->Object());
    Apply(wheel, outcome);
    if (wheel == Wheel::fun && player)
        ClearPendingSpin(*player);
}

void WheelOutcome::ClearPendingSpin(PlayerTurn& player)
{
    // The mark of a pending spin is the wheel goal that asked for it: a
    // computer player's goals wait while the spin dialog is up, and a goal
    // left standing would spin again. A spin that ends the turn or starts a
    // chase leaves the goal to those.
    player.SetGoalState(PlayerTurn::kGoalNone);
}

void WheelOutcome::Apply(Wheel wheel, int32_t outcome)
{
    TurnEngine* engine = m_world.Engine();
    WorldPlayer* player = m_world.CurrentPlayer();
    if (!engine || !player)
        return;
    // A fun outcome applied without EndSpin leaves the mark standing; a chaos outcome clears it
    // here when ApplyChaos says so.
    if (wheel == Wheel::fun)
        ApplyFun(outcome, *engine, *player);
    else if (ApplyChaos(outcome, *engine, *player))
        ClearPendingSpin(*player);
}

void WheelOutcome::ApplyFun(int32_t outcome, TurnEngine& engine, PlayerHoldings& player)
{
    // What a bonus is worth is up to the engine: the timed one gives back 30000 ms for the large
    // and 20000 ms for the small.
    switch (outcome) {
    case funLargeBonus:
        engine.AddLargeBonus();
        break;
    case funSmallBonus:
        engine.AddSmallBonus();
        break;
    case funExtraTurn:
        engine.GrantExtraTurn();
        break;
    case funFreeAreaChange:
        engine.GrantFreeAreaChange();
        break;
    case funFreeTrapComponent:
        engine.GrantFreeTrapComponent();
        break;
    case funTameEvents:
        engine.GrantTameEvents();
        break;
    case funTwoSnacks:
        player.AddSnacks(kWheelSnacks);
        break;
    default:
        break;
    }
}

bool WheelOutcome::ApplyChaos(int32_t outcome, TurnEngine& engine, WorldPlayer& player)
{
    switch (outcome) {
    case chaosDropAll:
        player.DropAllTrapComponents(false);
        return true;
    case chaosEndTurn:
        engine.SetState(TurnEngine::stateTurnEnd);
        return false;
    case chaosPenalty:
        // The penalty raises later prices instead of taking anything now: a manhole goes from 2
        // points to 3, or from 20000 ms to 30000 in the timed engine.
        engine.ImposePenalty();
        return true;
    case chaosVillain:
        StartChase(engine, player);
        return false;
    case chaosDropRare:
        if (player.HasRarePiece())
            player.DropTrapComponent(kRareSlot, false);
        return true;
    case chaosSmallPenalty:
        engine.TakeSmallPenalty();
        return true;
    case chaosDropCommon:
        DropCommonPiece(player);
        return true;
    case chaosLoseSnacks:
        player.AddSnacks(-kWheelSnacks);
        return true;
    default:
        return false;
    }
}

void WheelOutcome::StartChase(TurnEngine& engine, PlayerTurn& player)
{
    // Pause does nothing in the base engine, so waiting for the other machine takes an engine that
    // overrides it.
    if (!m_world.DecidesFor(m_world.CurrentPlayerIndex())) {
        engine.Pause();
        return;
    }
    m_world.StartVillainSpawn(player);
}

void WheelOutcome::DropCommonPiece(PlayerHoldings& player)
{
    // Every machine draws, whether or not the player holds a common piece,
    // so that the generators stay alike.
    const auto start = static_cast<int32_t>(m_world.Random().Draw(kCommonSlots));
    // A start of 2 tries slot 3, then 1, then 2. A negative component means an empty slot, and
    // with all three empty nothing is dropped.
    for (int32_t i = 0; i <= kCommonSlots; ++i) {
        const int32_t slot = (start + i) % kCommonSlots + 1;
        if (player.ComponentInSlot(slot) >= 0) {
            player.DropTrapComponent(slot, false);
            return;
        }
    }
}
