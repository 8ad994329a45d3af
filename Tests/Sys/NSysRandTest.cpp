/*
 * Checks the sequence of the random generator and its replaceable source. Both are global state,
 * so each test seeds first and the second puts the built-in source back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Sys/NSysRand.h"

namespace {

std::vector<int32_t> Draw(int32_t count)
{
    std::vector<int32_t> draws;
    for (int32_t i = 0; i < count; ++i)
        draws.push_back(NSysRand());
    return draws;
}

int32_t Fixed()
{
    return 32767;
}

TEST(NSysRand, TheRuntimeSequenceFromItsSeed)
{
    NSysSeedRand(1);
    EXPECT_EQ(Draw(5), (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
    NSysSeedRand(1);
    EXPECT_EQ(Draw(1), std::vector<int32_t>{41});
    NSysSeedRand(0xFFFFFFFF);
    for (int32_t draw : Draw(1000)) {
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, 32767);
    }
}

TEST(NSysRand, AReplacedSourceLeavesTheSequenceWhereItWas)
{
    NSysSeedRand(1);
    EXPECT_EQ(NSysSetRandSource(Fixed), nullptr);
    EXPECT_EQ(Draw(2), (std::vector<int32_t>{32767, 32767}));
    EXPECT_EQ(NSysSetRandSource(nullptr), Fixed);
    // 41 is the first number after seed 1, so the two draws from Fixed did not advance the
    // sequence.
    EXPECT_EQ(Draw(1), std::vector<int32_t>{41});
}

}  // namespace
