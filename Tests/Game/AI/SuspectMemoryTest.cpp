#include <gtest/gtest.h>

#include <vector>

#include "AI/ClueRecord.h"
#include "AI/SuspectMemory.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

namespace {

TEST(SuspectMemoryTest, BeliefsFollowTheCountersInOrder)
{
    SuspectMemory memory;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(memory.Record(2, 0));
    EXPECT_EQ(memory.belief[2], SuspectMemory::unknown);
    memory.Record(2, 0);
    EXPECT_EQ(memory.belief[2], SuspectMemory::innocentKind2);
    EXPECT_FALSE(memory.Record(2, 2));
    // The second two-area answer names the culprit; later counters still win.
    EXPECT_TRUE(memory.Record(2, 2));
    EXPECT_EQ(memory.belief[2], SuspectMemory::innocentKind2);

    SuspectMemory fresh;
    fresh.Record(4, 2);
    EXPECT_TRUE(fresh.Record(4, 2));
    EXPECT_EQ(fresh.belief[4], SuspectMemory::culprit);
}

TEST(SuspectMemoryTest, CountingStartsAgainAfterMoreThanTenAnswers)
{
    SuspectMemory memory;
    for (int i = 0; i < 5; ++i)
        memory.Record(1, 0);
    for (int i = 0; i < 3; ++i)
        memory.Record(1, 1);
    memory.Record(1, 2);
    memory.Record(1, 0);
    memory.Record(1, 0);
    // 11 answers: the twelfth restarts the count before counting itself.
    EXPECT_EQ(memory.same[1] + memory.one[1] + memory.two[1], 11);
    memory.Record(1, 1);
    EXPECT_EQ(memory.same[1], 0);
    EXPECT_EQ(memory.one[1], 1);
    EXPECT_EQ(memory.two[1], 0);
}

TEST(SuspectMemoryTest, PieceRefusesBadBeliefsAndCounters)
{
    SuspectMemory memory;
    memory.Record(5, 2);
    PlatByteWriter out;
    memory.Write(out);
    ASSERT_EQ(out.Size(), SuspectMemory::kSize);
    SuspectMemory read;
    PlatByteReader in(out.Bytes());
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(read.two[5], 1);

    std::vector<uint8_t> bytes = out.Bytes();
    bytes[0] = 4;
    PlatByteReader badBelief(bytes);
    EXPECT_FALSE(SuspectMemory{}.Read(badBelief));
    bytes = out.Bytes();
    bytes[5] = 0xFF;
    PlatByteReader badCounter(bytes);
    EXPECT_FALSE(SuspectMemory{}.Read(badCounter));
    bytes.pop_back();
    PlatByteReader shortPiece(bytes);
    EXPECT_FALSE(SuspectMemory{}.Read(shortPiece));
}

TEST(ClueRecordTest, ReadsOnlyTheSuspectsOwnCluesWithTheirCount)
{
    struct Case {
        std::vector<int32_t> clues;
        int8_t count;
        bool good;
    };
    const std::vector<Case> cases = {
        {{18, 18, 18}, 0, true}, {{6, 18, 8}, 2, true},   {{6, 7, 8}, 3, true},     {{7, 18, 18}, 1, false},
        {{6, 18, 18}, 2, false}, {{3, 18, 18}, 1, false}, {{-1, 18, 18}, 0, false},
    };
    for (const Case& c : cases) {
        PlatByteWriter out;
        for (int32_t clue : c.clues)
            out.I32(clue);
        out.I8(c.count);
        out.Zeros(3);
        ClueRecord record;
        PlatByteReader in(out.Bytes());
        EXPECT_EQ(record.Read(in, 2), c.good) << c.clues[0] << " " << c.clues[1];
    }
}

}  // namespace
