/*
 * Checks a queue of at most ten action codes: taking them in order, and saving and loading them as
 * a byte piece. Saved and LoadFrom pass the piece through a memory file, so a test can compare it
 * byte by byte or feed in a damaged one. The piece is a 32-bit count, a 32-bit zero and a 32-bit
 * value for each code still waiting, low byte first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AI/AIActionQueue.h"
#include "Plat/PlatByteWriter.h"
#include "Support/LogCapture.h"
#include "Sys/NSysMemFile.h"

namespace {

std::vector<uint8_t> Saved(const AIActionQueue& queue)
{
    NSysMemFile file;
    // EXPECT, not ASSERT: a fatal assertion does a bare return, which does not compile in a
    // function that returns a value.
    EXPECT_TRUE(queue.Save(file));
    std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    file.Seek(0, NSysFile::begin);
    file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

bool LoadFrom(AIActionQueue& queue, const std::vector<uint8_t>& bytes)
{
    NSysMemFile file;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Seek(0, NSysFile::begin);
    return queue.Load(file);
}

TEST(AIActionQueueTest, TakesTenCodesInOrderAndClearsPastTheLast)
{
    AIActionQueue queue;
    for (int32_t code = 1; code <= 10; ++code)
        ASSERT_TRUE(queue.Push(code));
    EXPECT_FALSE(queue.Push(11));
    for (int32_t code = 1; code <= 10; ++code)
        EXPECT_EQ(queue.Next(), code);
    // Taking the tenth code does not empty the queue; the Next after it returns 0 and resets both
    // count and read position.
    EXPECT_EQ(queue.GetCount(), 10);
    EXPECT_EQ(queue.Next(), 0);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetReadPosition(), 0);
    EXPECT_EQ(queue.Next(), 0);
}

TEST(AIActionQueueTest, PieceRoundTripsByteIdenticalAndRestartsReading)
{
    AIActionQueue queue;
    queue.Push(17);
    queue.Push(3);
    queue.Next();
    // A code already taken is not saved: a load mid-turn does not run the
    // current goal again.
    const std::vector<uint8_t> bytes = Saved(queue);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
    AIActionQueue loaded;
    ASSERT_TRUE(LoadFrom(loaded, bytes));
    EXPECT_EQ(Saved(loaded), bytes);
    EXPECT_EQ(loaded.Next(), 3);
    EXPECT_EQ(loaded.Next(), 0);
}

TEST(AIActionQueueTest, DamagedPiecesAreRefusedUnchanged)
{
    const auto piece = [](int32_t count, std::vector<int32_t> codes, size_t cut = 0) {
        PlatByteWriter out;
        out.I32(count);
        out.I32(0);
        for (int32_t code : codes)
            out.I32(code);
        std::vector<uint8_t> bytes = out.Take();
        // cut may not exceed the bytes written, 8 plus 4 per code, or the unsigned subtraction
        // wraps to a huge size.
        bytes.resize(bytes.size() - cut);
        return bytes;
    };
    // In order: too many codes, a negative count, codes 0 and 19, a last code one byte short, and
    // 3 header bytes instead of 8.
    const std::vector<std::vector<uint8_t>> damaged = {
        piece(11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
        piece(-1, {}),
        piece(1, {0}),
        piece(1, {19}),
        piece(2, {5, 6}, 1),
        piece(0, {}, 5),
    };
    for (const std::vector<uint8_t>& bytes : damaged) {
        AIActionQueue queue;
        queue.Push(4);
        LogCapture log;
        EXPECT_FALSE(LoadFrom(queue, bytes));
        EXPECT_NE(log.Text().find("Couldn't LOAD AIActionQueue"), std::string::npos);
        EXPECT_EQ(queue.GetCount(), 1);
        EXPECT_EQ(queue.Next(), 4);
    }
}

}  // namespace
