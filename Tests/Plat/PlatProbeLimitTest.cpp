/*
 * Checks the cap on replies to probes, by address and by window of time, and the cap on how many
 * addresses are tracked at once. The clock is passed in as a number, so no test has to wait.
 */
#include <gtest/gtest.h>

#include "Plat/PlatProbeLimit.h"

namespace {

constexpr uint32_t kWindow = PlatProbeLimit::kWindowMs;
constexpr uint32_t kPer = PlatProbeLimit::kPerWindow;

uint32_t Answered(PlatProbeLimit& limit, uint32_t address, uint32_t now, uint32_t probes)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < probes; ++i)
        n += limit.Allow(address, now);
    return n;
}

TEST(ProbeLimit, AFloodFromOneAddressDrawsAFewRepliesAWindowAndOthersAreServed)
{
    PlatProbeLimit limit;
    const uint32_t start = 0xFFFFFF00;  // the clock wraps within the test
    EXPECT_EQ(Answered(limit, 7, start, 1000), kPer);
    EXPECT_EQ(Answered(limit, 7, start + kWindow - 1, 1000), 0u);
    EXPECT_EQ(Answered(limit, 8, start + kWindow - 1, 1000), kPer);
    // After the wrap this time is a small number, so a window's end must be judged by the unsigned
    // difference from its start.
    EXPECT_EQ(Answered(limit, 7, start + kWindow, 1000), kPer);
}

TEST(ProbeLimit, ForgedAddressesBeyondTheCountKeptGoUnansweredUntilAWindowEnds)
{
    PlatProbeLimit limit;
    uint32_t answered = 0;
    // The first kAddresses addresses get three replies each and use up the places; the other half
    // get none.
    for (uint32_t address = 1; address <= 2 * PlatProbeLimit::kAddresses; ++address)
        answered += Answered(limit, address, 100, 3);
    EXPECT_EQ(answered, 3 * PlatProbeLimit::kAddresses);
    EXPECT_FALSE(limit.Allow(100000, 100 + kWindow - 1));
    EXPECT_TRUE(limit.Allow(100000, 100 + kWindow));
}

}  // namespace
