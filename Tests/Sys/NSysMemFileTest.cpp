/*
 * Covers NSysMemFile, a file whose contents live in a memory buffer that grows in whole steps. The
 * tests write, seek and resize while watching three separate figures: buffer size, file size and
 * position. Others attach a buffer from the caller, either fixed or growable, and take it back
 * with Detach. Growth that cannot happen must throw diskFull and leave the file as it was, which
 * is checked for a fixed buffer, a closed file and a failing reallocation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Support/FileErrorCapture.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysMemFile.h"

namespace {

// Builds the file through its class record instead of a constructor call. The caller owns the
// result and deletes it.
NSysMemFile* CreateMemFile()
{
    return static_cast<NSysMemFile*>(NSysMemFile::s_classRecord.CreateObject(2));
}

}  // namespace

TEST(NSysMemFile, GrowsInWholeStepsAndZeroesTheGap)
{
    NSysMemFile* file = CreateMemFile();
    ASSERT_NE(file, nullptr);
    const std::vector<uint8_t> bytes(1500, 0x5A);
    EXPECT_EQ(file->Write(bytes.data(), 1500), 1500u);
    // 1500 bytes need two steps of 1024. The later write ends at 5001 and needs five, which makes
    // 5120.
    EXPECT_EQ(file->GetBufferSize(), 2048u);
    EXPECT_EQ(file->GetFileSize(), 1500u);

    EXPECT_EQ(file->Seek(5000, NSysFile::begin), 5000);
    const uint8_t one = 0x77;
    EXPECT_EQ(file->Write(&one, 1), 1u);
    EXPECT_EQ(file->GetBufferSize(), 5120u);
    EXPECT_EQ(file->GetFileSize(), 5001u);
    EXPECT_EQ(file->GetLength(), 5001);
    // Fetched after the last write, because growing may move the buffer.
    const uint8_t* data = file->GetData();
    EXPECT_EQ(data[1499], 0x5A);
    for (uint32_t i = 1500; i < 5000; ++i)
        ASSERT_EQ(data[i], 0) << i;
    EXPECT_EQ(data[5000], 0x77);
    delete file;
}

TEST(NSysMemFile, SeeksReadsAndLengthChanges)
{
    NSysMemFile file;
    EXPECT_EQ(file.Write("abcdefghij", 10), 10u);
    // Three refused seeks: before the start, 10 - 11 = -1 from the current position, and an
    // unknown origin. The position stays at 10.
    EXPECT_EQ(file.Seek(-1, NSysFile::begin), -1);
    EXPECT_EQ(file.Seek(-11, NSysFile::current), -1);
    EXPECT_EQ(file.Seek(0, 3), -1);
    EXPECT_EQ(file.GetPosition(), 10);
    EXPECT_EQ(file.Seek(-4, NSysFile::end), 6);
    char out[8] = {};
    EXPECT_EQ(file.Read(out, 8), 4u);
    EXPECT_STREQ(out, "ghij");
    // Seeking past the end is allowed; reading there yields nothing.
    EXPECT_EQ(file.Seek(20, NSysFile::begin), 20);
    EXPECT_EQ(file.Read(out, 1), 0u);
    EXPECT_EQ(file.Read(out, 0), 0u);

    // Shrinking pulls the position in; growing again reads zeros.
    EXPECT_EQ(file.SetLength(3), 0);
    EXPECT_EQ(file.GetPosition(), 3);
    EXPECT_EQ(file.SetLength(8), 0);
    EXPECT_EQ(file.Seek(0, NSysFile::begin), 0);
    EXPECT_EQ(file.Read(out, 8), 8u);
    // Bytes 3 to 7 once held "defgh". They must read as zeros, not as leftovers of the old
    // contents.
    EXPECT_EQ(std::memcmp(out, "abc\0\0\0\0\0", 8), 0);
    EXPECT_EQ(file.SetLength(-1), -1);

    EXPECT_FALSE(file.Open("x", 0, nullptr));
    EXPECT_EQ(file.Duplicate(), nullptr);
    file.Flush();
    EXPECT_EQ(file.GetFileSize(), 8u);
}

TEST(NSysMemFile, AFixedAttachedBufferReadsBackAndRefusesToGrow)
{
    uint8_t fixed[100];
    for (int i = 0; i < 100; ++i)
        fixed[i] = uint8_t(i);
    NSysMemFile file;
    // Attaching lets go of the file's own buffer.
    EXPECT_EQ(file.Write("own", 3), 3u);
    // A growth step of 0 makes the buffer fixed, and its 100 bytes count as file contents at once.
    file.Attach(fixed, 100, 0);
    uint8_t back[120] = {};
    EXPECT_EQ(file.Read(back, 120), 100u);
    EXPECT_EQ(std::memcmp(back, fixed, 100), 0);

    EXPECT_EQ(file.Seek(98, NSysFile::begin), 98);
    // 98 + 3 is 101, one byte too many. The write is refused as a whole: size and position stay
    // the same, and the two-byte write after it still fits.
    EXPECT_EQ(CauseThrownBy([&] { file.Write("xyz", 3); }), NSysFileException::diskFull);
    EXPECT_EQ(CauseThrownBy([&] { file.SetLength(101); }), NSysFileException::diskFull);
    EXPECT_EQ(file.GetFileSize(), 100u);
    EXPECT_EQ(file.GetPosition(), 98);
    EXPECT_EQ(file.Write("xy", 2), 2u);
    // Writes go straight into the caller's array.
    EXPECT_EQ(fixed[99], 'y');

    EXPECT_EQ(file.Detach(), fixed);
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.GetFileSize(), 0u);
    EXPECT_EQ(file.GetPosition(), 0);
}

TEST(NSysMemFile, AGrowableAttachedBufferStartsEmptyAndIsHandedBack)
{
    // Taken from malloc because the file may reallocate it while growing.
    auto* heap = static_cast<uint8_t*>(std::malloc(16));
    NSysMemFile file;
    file.Attach(heap, 16, 16);
    EXPECT_EQ(file.GetLength(), 0);
    const std::vector<uint8_t> bytes(40, 0x33);
    EXPECT_EQ(file.Write(bytes.data(), 40), 40u);
    // 40 bytes round up to three steps of 16.
    EXPECT_EQ(file.GetBufferSize(), 48u);
    // The buffer may have moved, so from here on the returned pointer is the one to free, not
    // heap.
    uint8_t* grown = file.Detach();
    EXPECT_EQ(grown[39], 0x33);
    std::free(grown);

    // Detached, the file allocates a buffer of its own again.
    EXPECT_EQ(file.Write("a", 1), 1u);
    // The step of 16 given to Attach outlives Detach; with the default step this would be 1024.
    EXPECT_EQ(file.GetBufferSize(), 16u);
}

// After Close the file does not allocate a new buffer. A write throws diskFull and the buffer size
// stays 0.
TEST(NSysMemFile, AClosedFileCannotGrow)
{
    NSysMemFile file;
    EXPECT_EQ(file.Write("abc", 3), 3u);
    file.Close();
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(CauseThrownBy([&] { file.Write("abc", 3); }), NSysFileException::diskFull);
    EXPECT_EQ(file.GetBufferSize(), 0u);
}

namespace {

// A heap that has run dry after the first allocation.
class StarvedMemFile : public NSysMemFile {
public:
    // The first buffer does not come through here, so a small write succeeds and the first growth
    // fails.
    uint8_t* Realloc(uint8_t*, uint32_t) override { return nullptr; }
};

}  // namespace

TEST(NSysMemFile, AFailedGrowthKeepsBufferAndSizes)
{
    StarvedMemFile file;
    EXPECT_EQ(file.Write("abcd", 4), 4u);
    const uint8_t* before = file.GetData();
    const std::vector<uint8_t> bytes(2000, 1);
    // 4 + 2000 bytes exceed the first 1024, so the write must reallocate and gets null. The old
    // buffer has to stay in place with its sizes and position.
    EXPECT_EQ(CauseThrownBy([&] { file.Write(bytes.data(), 2000); }), NSysFileException::diskFull);
    EXPECT_EQ(file.GetData(), before);
    EXPECT_EQ(file.GetBufferSize(), 1024u);
    EXPECT_EQ(file.GetFileSize(), 4u);
    EXPECT_EQ(file.GetPosition(), 4);

    // Past 4 GiB in all: refused before any allocation.
    EXPECT_EQ(file.Seek(0x7FFFFFFF, NSysFile::begin), 0x7FFFFFFF);
    // The end would be 0x17FFFFFFE, which wraps to 0x7FFFFFFE in 32 bits and would look like an
    // ordinary size. The refusal must also come before the source is read, since bytes holds just
    // 2000.
    EXPECT_EQ(CauseThrownBy([&] { file.Write(bytes.data(), 0xFFFFFFFFu); }), NSysFileException::diskFull);
    EXPECT_EQ(file.GetFileSize(), 4u);
}
