/*
 * Fixes the exact numbers that SharedRandom gives from a known state, which is 0 for a new object.
 * In a network game every machine steps its own generator, so the number of steps a draw takes
 * matters as much as its result, and most tests check the state as well as the value. The later
 * tests cover the log lines, the clue and wheel draws built on the bounded draw, and the state
 * shared by the whole process.
 */
#include "AI/SharedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support/FakeTurnContext.h"
#include "Support/LogCapture.h"

namespace {

template <class Draw>
std::vector<int64_t> TenDraws(SharedRandom& random, Draw draw)
{
    std::vector<int64_t> values;
    for (int i = 0; i < 10; ++i)
        values.push_back(draw(random));
    return values;
}

// A step computes state * 1664525 + 1013904223 modulo 2^32 and returns the new state, so the first
// step from 0 gives just the addend.
TEST(SharedRandomTest, StepsFollowTheCongruentialRule)
{
    SharedRandom random;
    EXPECT_EQ(random.Step(), 1013904223u);
    EXPECT_EQ(random.Step(), 1196435762u);
    EXPECT_EQ(random.Step(), 3519870697u);
    EXPECT_EQ(random.State(), 3519870697u);
}

TEST(SharedRandomTest, DrawsGiveTheGoldenSequences)
{
    struct Case {
        const char* name;
        int64_t (*draw)(SharedRandom&);
        std::vector<int64_t> values;
        uint32_t state;
    };
    // The values match the top bits of each step: 1013904223 >> 28 is 3 and >> 25 is 30. The third
    // step, 3519870697, gives 13 and 104, too large for bound 12 and for percent, so both step
    // again. That is why they end in the same state.
    const Case cases[] = {
        // Two tries of the bound-12 draw are rejected on the way.
        {"bound 12",
         [](SharedRandom& r) -> int64_t { return r.Draw(12); },
         {3, 4, 10, 6, 9, 5, 10, 8, 9, 11},
         3167820124u},
        {"percent",
         [](SharedRandom& r) -> int64_t { return r.DrawPercent(); },
         {30, 35, 85, 49, 79, 43, 81, 64, 74, 94},
         3167820124u},
        {"ten", [](SharedRandom& r) -> int64_t { return r.DrawTen(); }, {3, 4, 6, 9, 5, 8, 9, 9, 0, 8}, 2210837584u},
    };
    for (const Case& c : cases) {
        SharedRandom random;
        EXPECT_EQ(TenDraws(random, c.draw), c.values) << c.name;
        EXPECT_EQ(random.State(), c.state) << c.name;
    }
}

// A draw with bound 1 can give nothing but 0 yet still steps, and bound 0 returns the whole
// stepped value.
TEST(SharedRandomTest, SmallBoundsStepOnce)
{
    SharedRandom random;
    EXPECT_EQ(random.Draw(1), 0u);
    EXPECT_EQ(random.State(), 1013904223u);

    random.SetState(0);
    EXPECT_EQ(random.Draw(0), 1013904223u);
    EXPECT_EQ(random.State(), 1013904223u);
}

TEST(SharedRandomTest, BoundedDrawsStayBelowTheirBound)
{
    SharedRandom random;
    // Just above half the 32-bit range, the last bound makes nearly half of the possible values
    // unusable.
    for (uint32_t bound : {2u, 3u, 8u, 12u, 100u, 0x80000001u}) {
        // Below 100, every value must turn up within 400 draws. For larger bounds the vector is
        // empty and the range check alone applies. The sequence is fixed, so the outcome is the
        // same on each run.
        std::vector<bool> seen(bound < 100 ? bound : 0);
        for (int i = 0; i < 400; ++i) {
            const uint32_t value = random.Draw(bound);
            ASSERT_LT(value, bound);
            if (value < seen.size())
                seen[value] = true;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << bound;
    }
}

TEST(SharedRandomTest, UnumLogsEachResultOnceWithItsText)
{
    FakeTurnContext machine;
    SharedRandom& random = machine.random;
    {
        LogCapture quiet;
        random.Draw(12);
        EXPECT_EQ(quiet.Text(), "");
    }
    ASSERT_TRUE(machine.options.Parse("-unum"));
    random.SetState(0);
    LogCapture log;
    random.Draw(12);
    random.DrawPercent();
    random.DrawTen(SharedRandom::LogText::unum);
    random.Draw(8, SharedRandom::LogText::unSmall);
    // DrawTen passes over 13 and 10 before it takes 6, yet logs one line. The optional argument
    // changes the text of the line, not the draw.
    EXPECT_EQ(log.Text(), "UNUM: 3\nunSmall: 35\nUNUM: 6\nunSmall: 4\n");

    // The wheel and the clue log their one draw, rejected tries unlogged.
    random.SetState(0);
    LogCapture more;
    int32_t result = 0;
    for (int i = 0; i < 10; ++i)
        random.SpinWheel(SharedRandom::Wheel::fun, 0, machine, result);
    // An id of -1 strikes no clue, so the draw is among all 18.
    const int32_t none[] = {-1};
    random.RandomClue(none, none);
    EXPECT_EQ(more.Text(), "UNUM: 3\nUNUM: 4\nUNUM: 10\nUNUM: 6\nUNUM: 9\nUNUM: 5\nUNUM: 10\nUNUM: 8\nUNUM: 9\n"
                           "UNUM: 11\nUNUM: 0\n");  // the clue after two rejected tries
}

TEST(SharedRandomTest, RandomClueStrikesWithheldAndFoundClues)
{
    SharedRandom random;
    const int32_t withheld[] = {0, 3, 6, 9, 12};
    const int32_t found[] = {1, 2, 40, -1};  // ids out of range are ignored
    // Seven clues are struck, leaving 4, 5, 7, 8, 10, 11 and 13 to 17. The draw among these 11
    // gives 3, and the entry at index 3 is clue 8.
    EXPECT_EQ(random.RandomClue(withheld, found), 8);
    EXPECT_EQ(random.State(), 1013904223u);

    std::vector<int32_t> all;
    for (int32_t clue = 0; clue < 18; ++clue)
        all.push_back(clue);
    random.SetState(77);
    // With no clue left the answer is kNoClue and the state stays at 77: no step is taken.
    EXPECT_EQ(random.RandomClue(withheld, all), kNoClue);
    EXPECT_EQ(random.State(), 77u);
}

// All machines step, but one decides. The deciding machine stores its draw and, in a network game,
// posts it; the others throw their draw away and return the result last received, here 9.
TEST(SharedRandomTest, WheelDrawOnEveryMachine)
{
    struct Case {
        const char* name;
        bool network;
        bool host;
        int32_t ownSeat;
        int32_t result;
        std::vector<std::string> posted;
    };
    // From state 0 the bound-12 draw gives 3.
    const Case cases[] = {
        {"single player", false, false, 0, 3, {}},
        {"network, own seat", true, false, 1, 3, {"PostWheelResult chaos 3"}},
        {"network, host for a computer", true, true, 0, 3, {"PostWheelResult chaos 3"}},
        {"network, another machine's seat", true, false, 0, 9, {}},
    };
    for (const Case& c : cases) {
        FakeTurnContext machine;
        machine.AddPlayer(0);
        machine.AddPlayer(1, c.host ? GameInstance::kindSmartComputer : GameInstance::kindHuman);
        if (c.network)
            machine.MakeNetworkGame(c.host, c.ownSeat);
        int32_t stored = 9;  // the result last received
        EXPECT_EQ(machine.random.SpinWheel(SharedRandom::Wheel::chaos, 1, machine, stored), c.result) << c.name;
        EXPECT_EQ(stored, c.result) << c.name;
        EXPECT_EQ(machine.calls, c.posted) << c.name;
        EXPECT_EQ(machine.random.State(), 1013904223u) << c.name;  // stepped everywhere
    }
}

TEST(SharedRandomTest, TheProcessStateStartsAtZeroAgainWhenFreed)
{
    *RandomState() = 1234;
    EXPECT_EQ(SharedRandom::Get().State(), 1234u);
    SharedRandom::Get().Step();
    EXPECT_EQ(*RandomState(), 1234u * 1664525u + 1013904223u);
    // The pointer is asked for again after this call rather than kept from before, as the old
    // state has been freed.
    FreeRandomState();
    EXPECT_EQ(*RandomState(), 0u);
}

}  // namespace
