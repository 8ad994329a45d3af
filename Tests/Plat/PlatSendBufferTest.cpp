#include <gtest/gtest.h>

#include <vector>

#include "Plat/PlatSendBuffer.h"

namespace {

TEST(SendBuffer, APeerReadingJustBehindDoesNotMakeItKeepAllItWasSent)
{
    PlatSendBuffer out;
    std::vector<uint8_t> chunk(1000);
    uint8_t next = 0;
    uint8_t expected = 0;
    for (int turn = 0; turn < 1000; ++turn) {
        for (uint8_t& b : chunk)
            b = next++;
        out.Append(chunk);
        // The peer takes a little less than was written, never all of it.
        const std::span<const uint8_t> unsent = out.Unsent();
        const size_t taken = unsent.size() - 10;
        for (size_t i = 0; i < taken; ++i)
            ASSERT_EQ(unsent[i], expected++);
        out.Sent(taken);
        ASSERT_LE(out.Held(), 2 * out.Pending()) << "turn " << turn;
    }
    EXPECT_EQ(out.Pending(), 10u);
    out.Sent(10);
    EXPECT_EQ(out.Held(), 0u);
}

}  // namespace
