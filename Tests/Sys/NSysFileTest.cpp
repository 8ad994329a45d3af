/*
 * Checks the buffered file against real files on the host. A fixture writes a known pattern into a
 * temporary folder mapped as drive T and opens it for reading; the tests then compare the file's
 * logical position with the offset of its descriptor, which runs ahead by whatever sits unread in
 * the buffer. Writes, length changes, duplicates and buffer changes must act at the logical
 * position. Tests without the fixture cover open flags, failure reports and creation through class
 * records.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Plat/PlatHostFile.h"
#include "Support/FileErrorCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysStdioFile.h"

namespace {

// Two buffers of 4096 bytes and a rest of 1808, so the last refill comes up short.
constexpr int32_t kFileSize = 10000;

// The shifted term tells blocks of 256 bytes apart: offset * 31 alone repeats after 256, whereas
// here Pattern(0) is 0 and Pattern(256) is 1. Data from the wrong buffer therefore fails the
// comparison.
uint8_t Pattern(int32_t offset)
{
    return uint8_t(offset * 31 + (offset >> 8));
}

// Checks count bytes only, since a short read leaves the rest of the vector zero.
bool MatchesPattern(const std::vector<uint8_t>& bytes, int32_t from, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != Pattern(from + int32_t(i)))
            return false;
    return true;
}

// Where the descriptor stands: what the file has asked the OS for so far.
int64_t DescriptorOffset(const NSysFile& file)
{
    // Moving by 0 from the current place reports the offset without changing it.
    return PlatHostFile::Seek(file.GetDescriptor(), 0, PlatHostFile::kCurrent).value;
}

class NSysFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.MapAsDrive('T');
        NSysFile writer("T:\\Pattern.bin", NSysFile::modeCreate | NSysFile::modeWrite);
        std::vector<uint8_t> bytes(kFileSize);
        for (int32_t i = 0; i < kFileSize; ++i)
            bytes[size_t(i)] = Pattern(i);
        EXPECT_EQ(writer.Write(bytes.data(), kFileSize), uint32_t(kFileSize));
        writer.Close();
        // The other spelling of drive and name must reach the same file. A failed assertion here
        // keeps the test body from running.
        ASSERT_TRUE(m_file.Open("t:\\PATTERN.BIN", NSysFile::modeRead, nullptr));
    }

    // Reads count bytes, expecting the pattern from the logical position.
    void ExpectRead(uint32_t count, uint32_t expected)
    {
        const int32_t from = m_file.GetPosition();
        std::vector<uint8_t> bytes(count);
        ASSERT_EQ(m_file.Read(bytes.data(), count), expected);
        EXPECT_TRUE(MatchesPattern(bytes, from, expected));
        EXPECT_EQ(m_file.GetPosition(), from + int32_t(expected));
    }

    // Declared before the file so that the folder is destroyed after it.
    TempFolder m_folder;
    NSysFile m_file;
};

}  // namespace

TEST_F(NSysFileTest, SmallReadsAndSeeksStayInTheBuffer)
{
    ExpectRead(10, 10);
    EXPECT_EQ(DescriptorOffset(m_file), 4096);

    EXPECT_EQ(m_file.Seek(4000, NSysFile::begin), 4000);
    EXPECT_EQ(m_file.Seek(-3990, NSysFile::current), 10);
    EXPECT_EQ(m_file.Seek(3990, NSysFile::current), 4000);
    EXPECT_EQ(DescriptorOffset(m_file), 4096);

    // 96 bytes from the buffer, a refill at 4096, 104 more.
    ExpectRead(200, 200);
    EXPECT_EQ(DescriptorOffset(m_file), 8192);
}

TEST_F(NSysFileTest, WholeBuffersGoStraightToTheCaller)
{
    ExpectRead(9000, 9000);
    // 8192 read directly, then one refill of the last 1808 bytes.
    EXPECT_EQ(DescriptorOffset(m_file), kFileSize);
    // 808 of the 1808 bytes refilled are used, so 1000 remain; a further read at the end gives 0.
    ExpectRead(2000, 1000);
    ExpectRead(1, 0);
}

TEST_F(NSysFileTest, ASeekToTheBufferEndStaysAndTheNextReadRefills)
{
    ExpectRead(10, 10);
    // 4096 is one past the last buffered byte. The seek still counts as inside, and the refill
    // waits for the read.
    EXPECT_EQ(m_file.Seek(4096, NSysFile::begin), 4096);
    EXPECT_EQ(DescriptorOffset(m_file), 4096);
    ExpectRead(4, 4);
    EXPECT_EQ(DescriptorOffset(m_file), 8192);
}

TEST_F(NSysFileTest, ADirectReadThatEndsShortLeavesTheRightPosition)
{
    // Four whole buffers are asked for and 10000 bytes come. The position has to follow the bytes
    // received, not those requested.
    ExpectRead(16384, kFileSize);
    EXPECT_EQ(m_file.GetPosition(), kFileSize);
    EXPECT_EQ(m_file.Seek(-1, NSysFile::current), kFileSize - 1);
    ExpectRead(1, 1);
}

TEST_F(NSysFileTest, LengthAndRefusedSeeksKeepThePosition)
{
    ExpectRead(4100, 4100);
    EXPECT_EQ(m_file.GetLength(), kFileSize);
    EXPECT_EQ(m_file.GetPosition(), 4100);
    // 4100 - 5000 is below 0, so the seek is refused with -1. An unknown origin hands back the
    // offset, here 7, and moves nothing either.
    EXPECT_EQ(m_file.Seek(-5000, NSysFile::current), -1);
    EXPECT_EQ(m_file.Seek(7, 9), 7);
    EXPECT_EQ(m_file.GetPosition(), 4100);
    ExpectRead(10, 10);
    EXPECT_EQ(m_file.Seek(-10, NSysFile::end), kFileSize - 10);
    ExpectRead(10, 10);
}

TEST_F(NSysFileTest, WritesAndLengthChangesActAtTheLogicalPosition)
{
    ASSERT_TRUE(m_file.Open("T:\\Pattern.bin", NSysFile::modeReadWrite, nullptr));
    ExpectRead(10, 10);
    const uint8_t marks[3] = {0xAA, 0xBB, 0xCC};
    // The descriptor already stands past byte 10 because the buffer was filled ahead, yet the
    // marks must land in bytes 10 to 12.
    EXPECT_EQ(m_file.Write(marks, 3), 3u);
    EXPECT_EQ(m_file.GetPosition(), 13);
    m_file.Flush();
    EXPECT_EQ(m_file.Seek(20, NSysFile::begin), 20);
    EXPECT_EQ(m_file.SetLength(50), 0);
    EXPECT_EQ(m_file.GetPosition(), 20);
    EXPECT_EQ(m_file.GetLength(), 50);
    m_file.Close();

    const std::string bytes = m_folder.ReadFile("Pattern.bin");
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(uint8_t(bytes[9]), Pattern(9));
    EXPECT_EQ(bytes.substr(10, 3), "\xAA\xBB\xCC");
    EXPECT_EQ(uint8_t(bytes[13]), Pattern(13));
}

TEST_F(NSysFileTest, AnUnbufferedFileReadsStraightFromTheDescriptor)
{
    m_file.SetBufferSize(0);
    ExpectRead(10, 10);
    EXPECT_EQ(DescriptorOffset(m_file), 10);
    // A buffer set up while reading keeps the position.
    m_file.SetBufferSize(100);
    // The new buffer is filled from offset 10, so the descriptor ends at 10 + 100 = 110.
    ExpectRead(30, 30);
    EXPECT_EQ(DescriptorOffset(m_file), 110);
    // 70 bytes are still unread when the buffer is replaced, and position 40 must hold.
    m_file.SetBufferSize(50);
    EXPECT_EQ(m_file.GetPosition(), 40);
}

TEST_F(NSysFileTest, ADuplicateReadsOnFromTheLogicalPositionAndOwnsItsDescriptor)
{
    ExpectRead(10, 10);
    NSysFile* copy = m_file.Duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetDescriptor(), m_file.GetDescriptor());
    EXPECT_TRUE(copy->GetFileName().IsEmpty());
    EXPECT_EQ(copy->GetPosition(), 10);
    delete copy;
    ExpectRead(10, 10);

    // Even the duplicate of a borrowed descriptor is closed with its file.
    NSysFile borrowed(m_file.GetDescriptor());
    copy = borrowed.Duplicate();
    ASSERT_NE(copy, nullptr);
    // Kept because the number is needed after the object is gone; EBADF then proves that the
    // descriptor was closed.
    const int32_t copyDescriptor = copy->GetDescriptor();
    delete copy;
    EXPECT_EQ(PlatHostFile::Seek(copyDescriptor, 0, PlatHostFile::kCurrent).error, EBADF);

    NSysFile closed;
    EXPECT_EQ(closed.Duplicate(), nullptr);
}

TEST_F(NSysFileTest, OpeningAgainClosesTheOwnedDescriptor)
{
    const int32_t first = m_file.GetDescriptor();
    ASSERT_TRUE(m_file.Open("T:\\Pattern.bin", NSysFile::modeRead, nullptr));
    // Descriptors are handed out lowest first: the old one was free again.
    EXPECT_EQ(m_file.GetDescriptor(), first);
    EXPECT_EQ(m_file.GetPosition(), 0);
}

TEST_F(NSysFileTest, CloseForgetsDescriptorAndName)
{
    EXPECT_EQ(m_file.GetFileName(), "t:\\PATTERN.BIN");
    const int32_t descriptor = m_file.GetDescriptor();
    m_file.CloseNoThrow();
    EXPECT_EQ(m_file.GetDescriptor(), -1);
    EXPECT_TRUE(m_file.GetFileName().IsEmpty());
    EXPECT_EQ(PlatHostFile::Seek(descriptor, 0, PlatHostFile::kCurrent).error, EBADF);
    EXPECT_EQ(m_file.GetPosition(), -1);
    EXPECT_EQ(m_file.GetLength(), -1);
    // Closing a closed file must not throw.
    m_file.Close();
    EXPECT_TRUE(m_file.GetTitle().IsEmpty());
    EXPECT_TRUE(m_file.GetFilePath().IsEmpty());
}

TEST(NSysFileOpen, FlagsChooseAccessCreationAndTruncation)
{
    TempFolder folder;
    folder.MapAsDrive('T');
    folder.WriteFile("Keep.txt", "abcdef");
    NSysFile file;
    // Share modes have no effect; access 3 reads.
    for (uint32_t flags : {0x0000u, 0x0040u, 0x0003u, 0x0010u}) {
        ASSERT_TRUE(file.Open("T:\\keep.TXT", flags, nullptr)) << flags;
        char c = 0;
        EXPECT_EQ(file.Read(&c, 1), 1u);
        EXPECT_EQ(c, 'a');
    }
    // modeNoTruncate keeps the six bytes in spite of modeCreate, so the write after the seek to
    // the end appends.
    ASSERT_TRUE(
        file.Open("T:\\Keep.txt", NSysFile::modeCreate | NSysFile::modeNoTruncate | NSysFile::modeWrite, nullptr));
    EXPECT_EQ(file.Seek(0, NSysFile::end), 6);
    EXPECT_EQ(file.Write("gh", 2), 2u);
    file.Close();
    EXPECT_EQ(folder.ReadFile("Keep.txt"), "abcdefgh");

    // These flags empty the existing file and allow both writing and reading back.
    ASSERT_TRUE(file.Open("T:\\Keep.txt", 0x1042, nullptr));
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(file.Write("xyz", 3), 3u);
    EXPECT_EQ(file.Seek(0, NSysFile::begin), 0);
    char back[3] = {};
    EXPECT_EQ(file.Read(back, 3), 3u);
    EXPECT_EQ(std::string(back, 3), "xyz");

    EXPECT_TRUE(NSysFile::Remove("T:\\KEEP.txt"));
    EXPECT_FALSE(NSysFile::Remove("T:\\Keep.txt"));
}

TEST(NSysFileOpen, FailuresFillTheRecordAndTheConstructorThrowsThem)
{
    TempFolder folder;
    folder.MapAsDrive('T');
    folder.MakeFolder("Levels");
    struct Case {
        const char* name;
        int32_t cause;
        int32_t osError;
    };
    // A folder counts as access denied, with or without the closing backslash, and an unmapped
    // drive as a missing file.
    const Case cases[] = {
        {"T:\\Missing.bin", NSysFileException::fileNotFound, ENOENT},
        {"T:\\Nowhere\\File.bin", NSysFileException::fileNotFound, ENOENT},
        {"Q:\\Unmapped.bin", NSysFileException::fileNotFound, ENOENT},
        {"T:\\Levels", NSysFileException::accessDenied, EISDIR},
        {"T:\\Levels\\", NSysFileException::accessDenied, EISDIR},
    };
    for (const Case& c : cases) {
        NSysFile file;
        NSysFileException record;
        EXPECT_FALSE(file.Open(c.name, NSysFile::modeRead, &record)) << c.name;
        EXPECT_EQ(record.m_cause, c.cause) << c.name;
        EXPECT_EQ(record.m_osError, c.osError) << c.name;
        EXPECT_EQ(record.m_fileName, c.name);
        // Without a record the failure shows only in the result; nothing is thrown.
        EXPECT_FALSE(file.Open(c.name, NSysFile::modeRead, nullptr));

        const FileError thrown = FileErrorThrownBy([&] { NSysFile constructed(c.name, NSysFile::modeRead); });
        EXPECT_EQ(thrown.cause, c.cause);
        EXPECT_EQ(thrown.osError, c.osError);
        EXPECT_EQ(thrown.fileName, c.name);
        // Through the pool, the memory of the half-made object goes back.
        EXPECT_EQ(CauseThrownBy([&] { delete new NSysFile(c.name, NSysFile::modeRead); }), c.cause);
    }
}

TEST(NSysFileOpen, AWriteWithoutRoomThrowsDiskFull)
{
    // On Linux this device refuses data with a no-space error, whatever the state of the disk.
    NSysFile file("/dev/full", NSysFile::modeWrite);
    EXPECT_EQ(file.Write("", 0), 0u);
    const FileError thrown = FileErrorThrownBy([&] { file.Write("abc", 3); });
    EXPECT_EQ(thrown.cause, NSysFileException::diskFull);
    EXPECT_EQ(thrown.osError, -1);
    EXPECT_EQ(thrown.fileName, "/dev/full");
}

TEST(NSysFileClass, RecordsCreateEveryFileClass)
{
    const NSysClassInfo* records[] = {&NSysFile::s_classRecord, &NSysStdioFile::s_classRecord,
                                      &NSysMemFile::s_classRecord};
    for (const NSysClassInfo* record : records) {
        // The argument becomes the object's pool index; 0 gives no object.
        NSysObject* object = record->CreateObject(2);
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->GetClassName(), record->name);
        EXPECT_EQ(object->GetPoolIndex(), 2);
        EXPECT_TRUE(object->IsDerivedFrom(&NSysFile::s_classRecord));
        auto* file = static_cast<NSysFile*>(object);
        EXPECT_EQ(file->GetDescriptor(), -1);
        delete object;
        EXPECT_EQ(record->CreateObject(0), nullptr);
    }
}
