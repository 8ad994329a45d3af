/*
 * Checks a queue of bytes on their way to a peer: Append adds at the end, Unsent shows what waits
 * and Sent drops bytes from the front. The queue also knows who wrote what, so Hog can name the
 * sender with most waiting and Discard can take back its writes.
 */
#include <gtest/gtest.h>

#include <string>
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
        // The first turn takes 990 of 1000 bytes and later ones 1000 of 1010. The queue never runs
        // empty, so space must be reclaimed while bytes still wait.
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

TEST(SendBuffer, TheSenderOfMostOfWhatWaitsIsKnownAndItsWritesNotBegunAreTakenBack)
{
    PlatSendBuffer out;
    const auto write = [&](uint8_t tag, size_t size, uint32_t sender) { out.Append(std::vector(size, tag), sender); };
    write('a', 100, 7);  // begins going out below, so it stays
    write('b', 100, 0);
    write('c', 150, 7);
    write('d', 120, 9);
    write('e', 150, 7);
    out.Sent(60);
    // Sender 7 has 40 + 150 + 150 = 340 bytes waiting, against 120 for 9 and 100 for 0. Its first
    // write is partly sent, and taking back the rest would leave the peer with a torn piece.
    EXPECT_EQ(out.Hog(), 7u);
    out.Discard(7);
    const std::string left = std::string(40, 'a') + std::string(100, 'b') + std::string(120, 'd');
    const std::vector<uint8_t> expected(left.begin(), left.end());
    EXPECT_EQ(std::vector(out.Unsent().begin(), out.Unsent().end()), expected);
    EXPECT_EQ(out.Hog(), 9u);
    write('f', 20, 0);
    EXPECT_EQ(out.Hog(), 0u);  // 120 bytes each: the writer's own on a tie
    out.Sent(280);
    EXPECT_EQ(out.Held(), 0u);
}

}  // namespace
