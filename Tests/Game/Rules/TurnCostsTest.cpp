/*
 * Tables of what actions cost and which cursor a pick shows, for engine variants 0 to 4 with at
 * most one turn modifier applied. EngineWith creates the engine and applies the modifier, Costs
 * reads the prices into one list, and the tests compare whole lists, so a modifier that also
 * changes a neighbouring price is caught. Variants 3 and 4 are expected to give the same values as
 * 0 and 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Support/FakeTurnContext.h"

namespace {

enum class Modifier { none, penalty, freeAreaChange, freeTrapComponent };

// The variant must be 0 to 4: Create gives null for others, and the modifier is applied without a
// check. The engine works on the caller's machine, which the tests declare first so that it is
// destroyed after the engine.
std::unique_ptr<TurnEngine> EngineWith(int32_t variant, Modifier modifier, FakeTurnContext& machine)
{
    std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
    switch (modifier) {
    case Modifier::penalty:
        engine->ImposePenalty();
        break;
    case Modifier::freeAreaChange:
        engine->GrantFreeAreaChange();
        break;
    case Modifier::freeTrapComponent:
        engine->GrantFreeTrapComponent();
        break;
    case Modifier::none:
        break;
    }
    return engine;
}

// Manhole, area sign, suspect, trap component, action, trap, red herring:
// in points, then in milliseconds.
std::vector<int32_t> Costs(const TurnEngine& e)
{
    // The expected lists depend on these positions: seven point prices, then the seven times in
    // the same order.
    return {e.ManholeCost(),       e.AreaSignCost(),   e.SuspectCost(), e.TrapComponentCost(), e.ActionCost(),
            e.TrapCost(),          e.RedHerringCost(), e.ManholeTime(), e.AreaSignTime(),      e.SuspectTime(),
            e.TrapComponentTime(), e.ActionTime(),     e.TrapTime(),    e.RedHerringTime()};
}

TEST(TurnCostsTest, CostsByEngineAndModifier)
{
    struct Case {
        int32_t variant;
        Modifier modifier;
        std::vector<int32_t> costs;
    };
    const std::vector<int32_t> noTime(7, 0);
    // An engine that does not play by time must report 0 for all seven times. The list is taken by
    // value, so basePoints stays unchanged for the next row.
    const auto points = [&](std::vector<int32_t> p) {
        p.insert(p.end(), noTime.begin(), noTime.end());
        return p;
    };
    const auto timed = [](std::vector<int32_t> p, std::vector<int32_t> ms) {
        p.insert(p.end(), ms.begin(), ms.end());
        return p;
    };
    const std::vector<int32_t> basePoints = {2, 3, 1, 1, 1, 3, 1};
    // The penalty adds 1 to a point price in variant 0, so 3 becomes 4, and 10000 ms to a time in
    // variant 2, so 30000 becomes 40000 while the points stay. A free area change clears the area
    // sign but not the manhole.
    const Case cases[] = {
        {0, Modifier::none, points({2, 3, 1, 1, 1, 3, 1})},
        {0, Modifier::penalty, points({3, 4, 2, 2, 2, 4, 2})},
        {0, Modifier::freeAreaChange, points({2, 0, 1, 1, 1, 3, 1})},
        {0, Modifier::freeTrapComponent, points({2, 3, 1, 0, 1, 3, 1})},
        // Explore charges nothing; only the base's free area change acts.
        {1, Modifier::none, points(basePoints)},
        {1, Modifier::penalty, points(basePoints)},
        {1, Modifier::freeAreaChange, points({2, 0, 1, 1, 1, 3, 1})},
        {1, Modifier::freeTrapComponent, points(basePoints)},
        {2, Modifier::none, timed(basePoints, {20000, 30000, 10000, 10000, 10000, 30000, 10000})},
        {2, Modifier::penalty, timed(basePoints, {30000, 40000, 20000, 20000, 20000, 40000, 20000})},
        {2, Modifier::freeAreaChange, timed({2, 0, 1, 1, 1, 3, 1}, {20000, 0, 10000, 10000, 10000, 30000, 10000})},
        {2, Modifier::freeTrapComponent, timed(basePoints, {20000, 30000, 10000, 0, 10000, 30000, 10000})},
        {3, Modifier::penalty, points({3, 4, 2, 2, 2, 4, 2})},
        {4, Modifier::penalty, timed(basePoints, {30000, 40000, 20000, 20000, 20000, 40000, 20000})},
    };
    for (const Case& c : cases) {
        FakeTurnContext machine;
        const std::unique_ptr<TurnEngine> engine = EngineWith(c.variant, c.modifier, machine);
        EXPECT_EQ(Costs(*engine), c.costs) << "variant " << c.variant << " modifier " << static_cast<int>(c.modifier);
        // The turn's end clears every modifier; Explore has no turn's end.
        engine->ResetTurnModifiers();
        if (c.variant == 1)
            continue;
        FakeTurnContext fresh;
        // A new engine of the same variant is the measure, so a modifier that survives the reset
        // shows up in the prices.
        EXPECT_EQ(Costs(*engine), Costs(*TurnEngine::Create(c.variant, fresh))) << "variant " << c.variant;
    }
}

TEST(TurnCostsTest, CursorForEachPickKind)
{
    const int32_t kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20, 21};
    struct Case {
        int32_t variant;
        Modifier modifier;
        std::vector<int32_t> cursors;  // one per kind above
    };
    // In variants 0 and 3 a priced pick shows its points plus 2: 1 point gives image 3, a
    // penalised area sign of 4 points gives 6, and a free one gives 2. Kind 2 shows 1 in variant
    // 0, but in variant 2 it follows the trap component and turns to 2 when that is free. Kinds 18
    // to 21 show 7, 8, 1 and 0 in every row.
    const Case cases[] = {
        {0, Modifier::none, {3, 3, 1, 3, 3, 5, 4, 3, 1, 5, 5, 7, 8, 1, 0}},
        {0, Modifier::penalty, {4, 4, 1, 4, 4, 6, 5, 4, 1, 6, 6, 7, 8, 1, 0}},
        {0, Modifier::freeAreaChange, {3, 3, 1, 3, 3, 2, 4, 3, 1, 2, 2, 7, 8, 1, 0}},
        {0, Modifier::freeTrapComponent, {3, 3, 1, 2, 2, 5, 4, 3, 1, 5, 5, 7, 8, 1, 0}},
        {1, Modifier::penalty, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 8, 1, 0}},
        // Images 9-12 stand for 10-40 seconds.
        {2, Modifier::none, {9, 9, 9, 9, 9, 11, 10, 9, 1, 11, 11, 7, 8, 1, 0}},
        {2, Modifier::penalty, {10, 10, 10, 10, 10, 12, 11, 10, 1, 12, 12, 7, 8, 1, 0}},
        {2, Modifier::freeAreaChange, {9, 9, 9, 9, 9, 2, 10, 9, 1, 2, 2, 7, 8, 1, 0}},
        {2, Modifier::freeTrapComponent, {9, 9, 2, 2, 2, 11, 10, 9, 1, 11, 11, 7, 8, 1, 0}},
        {3, Modifier::penalty, {4, 4, 1, 4, 4, 6, 5, 4, 1, 6, 6, 7, 8, 1, 0}},
        {4, Modifier::penalty, {10, 10, 10, 10, 10, 12, 11, 10, 1, 12, 12, 7, 8, 1, 0}},
    };
    for (const Case& c : cases) {
        FakeTurnContext machine;
        const std::unique_ptr<TurnEngine> engine = EngineWith(c.variant, c.modifier, machine);
        std::vector<int32_t> cursors;
        for (const int32_t kind : kinds)
            cursors.push_back(engine->CursorForPick(kind));
        EXPECT_EQ(cursors, c.cursors) << "variant " << c.variant << " modifier " << static_cast<int>(c.modifier);
    }
}

}  // namespace
