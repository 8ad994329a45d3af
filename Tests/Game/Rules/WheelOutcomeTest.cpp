#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Rules/WheelOutcome.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"

namespace {

using Wheel = SharedRandom::Wheel;

// What a spin can change about the current player and its turn.
struct Effect {
    int32_t points = 3;
    int32_t snacks = 3;
    // Filled trap slots, one bit each: a rare piece and two common ones.
    int32_t held = 0b0111;
    int32_t state = TurnEngine::stateWaiting;
    bool extraTurn = false;
    bool freeAreaChange = false;
    bool freeTrapComponent = false;
    bool tameEvents = false;
    bool penalty = false;
    bool markKept = true;
    std::vector<std::string> chase;

    bool operator==(const Effect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Effect& e)
{
    out << "points " << e.points << " snacks " << e.snacks << " held " << e.held << " state " << e.state << " extra "
        << e.extraTurn << " area " << e.freeAreaChange << " trap " << e.freeTrapComponent << " tame " << e.tameEvents
        << " penalty " << e.penalty << " mark " << e.markKept << " chase";
    for (const std::string& call : e.chase)
        out << " " << call;
    return out;
}

// A Standard game of a human at seat 0 and a computer at seat 1, the human
// waiting for its action with 3 points, 3 snacks, a chaos spin pending (its
// goal the chaos wheel's) and a rare and two common pieces; the generator at 0.
class WheelGame : public PlayerGame {
public:
    WheelGame()
    {
        Start({GameInstance::kindHuman, GameInstance::kindSmartComputer});
        world.Engine()->SetState(TurnEngine::stateWaiting);
        world.SetChaseStart(100, 200);
        Player_AI& player = *Player(0);
        player.SetSnacks(3);
        player.FinishChaosSpin();
        player.SetGoalState(8);
        Take(true);
        Take(false);
        Take(false);
        machine.random.SetState(0);
    }

    // A component of the seeded park, taken from its area.
    void Take(bool rare)
    {
        for (int32_t area = 0; area < kAreas; ++area) {
            const std::vector<int32_t>& components = world.Seeding().Components(area);
            for (size_t index = 0; index < components.size(); ++index) {
                const int32_t id = components[index];
                if ((id % 3 == 0) != rare || Player(0)->HasComponent(id) ||
                    !world.Seeding().ComponentVisible(area)[index])
                    continue;
                // A slot keeps the area it was filled in, where a drop puts it back.
                const int32_t here = world.CurrentArea();
                world.SetCurrentArea(area);
                world.Seeding().HideComponent(area, static_cast<int32_t>(index));
                ASSERT_TRUE(Player(0)->AddTrapComponent(id, static_cast<int32_t>(index)));
                world.SetCurrentArea(here);
                return;
            }
        }
        FAIL() << "no component to take";
    }

    Effect Seen() const
    {
        const Player_AI& player = *Player(0);
        TurnEngine& engine = *world.Engine();
        Effect seen;
        seen.points = player.MovePoints();
        seen.snacks = player.Snacks();
        seen.held = 0;
        for (int32_t slot = 0; slot < 4; ++slot)
            seen.held |= player.ComponentInSlot(slot) >= 0 ? 1 << slot : 0;
        seen.state = engine.State();
        seen.extraTurn = engine.NextPlayer() == 0;
        seen.freeAreaChange = engine.AreaSignCost() == 0;
        seen.freeTrapComponent = engine.TrapComponentCost() == 0;
        seen.tameEvents = engine.FilterSeedKind(TurnEngine::seedBadEvent) == TurnEngine::seedNeutralEvent;
        seen.penalty = engine.ActionCost() == 2;
        seen.markKept = player.GoalState() != 0;
        seen.chase = machine.chase->calls;
        return seen;
    }
};

struct Row {
    Wheel wheel;
    int32_t outcome;
    Effect effect;
};

Effect With(void (*change)(Effect&))
{
    Effect effect;
    change(effect);
    return effect;
}

TEST(WheelOutcome, EachOutcomeChangesTheTurnAsItsTableSays)
{
    // Chaos outcome 6 draws n = 0 from state 0 (1013904223 >> 30): slot 1 goes first.
    const std::vector<Row> rows{
        {Wheel::fun, 0, With([](Effect& e) { e.points = 6; })},
        {Wheel::fun, 1, With([](Effect& e) { e.points = 5; })},
        {Wheel::fun, 2, With([](Effect& e) { e.extraTurn = true; })},
        {Wheel::fun, 3, With([](Effect& e) { e.freeAreaChange = true; })},
        {Wheel::fun, 4, With([](Effect& e) { e.freeTrapComponent = true; })},
        {Wheel::fun, 5, With([](Effect& e) { e.tameEvents = true; })},
        {Wheel::fun, 6, With([](Effect& e) { e.snacks = 5; })},
        {Wheel::fun, 7, Effect{}},
        {Wheel::fun, WheelOutcome::kNone, Effect{}},
        {Wheel::chaos, 0, With([](Effect& e) { e.held = 0, e.markKept = false; })},
        {Wheel::chaos, 1, With([](Effect& e) { e.state = TurnEngine::stateTurnEnd; })},
        {Wheel::chaos, 2, With([](Effect& e) { e.penalty = true, e.markKept = false; })},
        {Wheel::chaos, 3, With([](Effect& e) { e.chase = {"Start 100,200"}; })},
        {Wheel::chaos, 4, With([](Effect& e) { e.held = 0b0110, e.markKept = false; })},
        {Wheel::chaos, 5, With([](Effect& e) { e.points = 1, e.markKept = false; })},
        {Wheel::chaos, 6, With([](Effect& e) { e.held = 0b0101, e.markKept = false; })},
        {Wheel::chaos, 7, With([](Effect& e) { e.snacks = 1, e.markKept = false; })},
        {Wheel::chaos, 8, Effect{}},
        {Wheel::chaos, WheelOutcome::kNone, Effect{}},
    };
    for (const Row& row : rows) {
        const auto game = std::make_unique<WheelGame>();
        WheelOutcome(game->world).Apply(row.wheel, row.outcome);
        EXPECT_EQ(game->Seen(), row.effect) << (row.wheel == Wheel::fun ? "fun " : "chaos ") << row.outcome;
    }
}

// Whatever n the draw gives, the one common piece held goes; the draw is
// logged under "unum".
TEST(WheelOutcome, TheChaosDropOfOneCommonPieceFindsTheOneHeld)
{
    std::vector<uint32_t> stateForN(3, 0);
    std::vector<bool> found(3, false);
    for (uint32_t state = 0; !(found[0] && found[1] && found[2]); ++state) {
        SharedRandom probe;
        probe.SetState(state);
        const uint32_t n = probe.Draw(3);
        if (!found[n])
            stateForN[n] = state, found[n] = true;
    }
    for (uint32_t n = 0; n < 3; ++n) {
        WheelGame game;
        ASSERT_TRUE(game.machine.options.Parse("-unum"));
        Player_AI& player = *game.Player(0);
        player.DropTrapComponent(0, false);
        player.DropTrapComponent(1, false);
        const auto onTheGround = [&game] {
            int32_t count = 0;
            for (int32_t area = 0; area < kAreas; ++area)
                count += game.world.Seeding().VisibleComponents(area);
            return count;
        };
        const int32_t before = onTheGround();
        game.machine.random.SetState(stateForN[n]);
        LogCapture log;
        WheelOutcome(game.world).Apply(Wheel::chaos, 6);
        EXPECT_EQ(player.ComponentInSlot(2), -1) << n;
        EXPECT_EQ(onTheGround(), before + 1) << n;
        EXPECT_NE(log.Text().find("UNUM: " + std::to_string(n) + "\n"), std::string::npos) << log.Text();
    }
}

// The villain: a computer's chase is decided at once where the player is
// played; any other machine of a network game only pauses its engine.
TEST(WheelOutcome, TheVillainComesWhereThePlayerIsPlayedAndElsewherePauses)
{
    struct Case {
        int32_t kind;
        bool network;
        bool host;
        bool decided;
    };
    const Case cases[] = {
        {GameInstance::kindSmartComputer, false, false, true},
        {GameInstance::kindSmartComputer, true, true, true},
        {GameInstance::kindSmartComputer, true, false, false},
        {GameInstance::kindHuman, true, true, false},
    };
    for (const Case& c : cases) {
        PlayerGame game;
        if (c.network)
            game.machine.MakeNetworkGame(c.host, 1);
        game.Start({c.kind, GameInstance::kindHuman},
                   c.network ? GameInstance::variantMultiStandard : GameInstance::variantStandard);
        game.world.Engine()->SetState(TurnEngine::stateWaiting);
        WheelOutcome(game.world).Apply(Wheel::chaos, 3);
        const std::string trace = "kind " + std::to_string(c.kind) + " host " + std::to_string(c.host);
        EXPECT_EQ(game.world.Engine()->State(), c.decided ? TurnEngine::stateChase : TurnEngine::statePaused) << trace;
        EXPECT_EQ(game.world.IsChaseRunning(), c.decided) << trace;
        EXPECT_EQ(game.machine.chase->calls.size(), c.decided ? 1u : 0u) << trace;
        EXPECT_EQ(game.Player(0)->MovePoints(), c.decided ? 0 : 3) << trace;
    }
}

// The end of a spin: the dog follows the current player again, and a fun
// spin, whatever its outcome, clears the pending-spin mark (the wheel goal).
TEST(WheelOutcome, TheEndOfASpinBringsTheDogBack)
{
    for (const Wheel wheel : {Wheel::fun, Wheel::chaos}) {
        WheelGame game;
        auto* dog = dynamic_cast<FakeWorldDog*>(game.world.Dog());
        ASSERT_NE(dog, nullptr);
        dog->SetFollowTarget(nullptr);
        WheelOutcome(game.world).EndSpin(wheel, WheelOutcome::kNone);
        EXPECT_EQ(dog->followTarget, game.Player(0)) << (wheel == Wheel::fun);
        EXPECT_EQ(game.Player(0)->GoalState() != 0, wheel == Wheel::chaos);
    }
}

// The fun wheel's free area change makes a sign free but not the manhole: a
// computer player with a point left plans a trip through the manhole that it
// cannot pay. A refused passage ends its turn, where its brain used to plan
// the same trip again, for nothing, frame after frame; a human only loses the
// pick.
TEST(WheelOutcome, ARefusedPassageEndsAComputerPlayersTurn)
{
    for (const int32_t kind : {GameInstance::kindSmartComputer, GameInstance::kindHuman}) {
        PlayerGame game;
        game.Start({kind, GameInstance::kindHuman});
        TurnEngine& engine = *game.world.Engine();
        engine.SetState(TurnEngine::stateWaiting);
        WheelOutcome(game.world).Apply(Wheel::fun, 3);
        game.Player(0)->SetMovePoints(1, false);
        game.Player(0)->SetGoalState(5);
        game.world.SetPickKind(World::kPickManhole);
        game.world.HandleManholePick();
        const bool computer = kind != GameInstance::kindHuman;
        EXPECT_EQ(engine.State(), computer ? TurnEngine::stateBudgetSpent : TurnEngine::stateWaiting) << kind;
        EXPECT_EQ(game.Player(0)->GoalState(), computer ? 0 : 5) << kind;
        EXPECT_EQ(game.Player(0)->MovePoints(), 1) << kind;
        EXPECT_FALSE(game.world.PickPending()) << kind;
    }
}

}  // namespace
