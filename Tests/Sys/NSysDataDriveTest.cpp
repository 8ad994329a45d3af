/*
 * Checks the pack format byte by byte and the rules for reading and writing its entries. A pack is
 * a 12-byte header (magic, data end, entry count), the entry data, then a directory of 148-byte
 * entries followed by the count again. The helpers at the top build such a pack by hand, so that
 * what the drive writes can be compared with bytes it did not produce. The tests go through a
 * drive, which hands entries to data files: one writer at a time, and readers for finished
 * entries. Closing the drive writes the directory and closes the data files still attached.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Support/FakeClock.h"
#include "Support/FileErrorCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysFileException.h"

namespace {

// The bytes within each stamp all differ, so a wrong byte order or swapped halves would show in
// the golden pack.
constexpr uint64_t kStampB = 0x01D2030405060708u;
constexpr uint64_t kStampA = 0x01D2A0B0C0D0E0F0u;

// Appends the lowest byte first whatever the host's own order: 27 becomes 1B 00 00 00.
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char(v >> (8 * i));
}

// A directory entry spelled out field by field.
void PutEntry(std::string& out, uint64_t stamp, uint32_t offset, uint32_t size, const std::string& name)
{
    // Five 32-bit fields make 20 bytes and the padded name 128 more, 148 in all. The low half of
    // the stamp comes first. The name must not be longer than 128 characters, or the padding
    // length wraps round.
    Put32(out, 0);
    Put32(out, uint32_t(stamp));
    Put32(out, uint32_t(stamp >> 32));
    Put32(out, offset);
    Put32(out, size);
    out += name;
    out.append(128 - name.size(), '\0');
}

// The pack of b (10 bytes) then a (5 bytes): D 27, N 2, a at 22, b at 12.
std::string TwoEntryPack()
{
    std::string pack = "DDRV";
    Put32(pack, 27);
    Put32(pack, 2);
    pack += "0123456789abcde";
    // The directory is sorted by name while the data stays in the order it was written, so a comes
    // first here although its bytes follow those of b.
    PutEntry(pack, kStampA, 22, 5, "a");
    PutEntry(pack, kStampB, 12, 10, "b");
    Put32(pack, 2);
    return pack;
}

// Reads from the current position, so the file must still be at its start to give the whole entry.
std::string ReadAll(NSysDataFile& file)
{
    std::string text(size_t(file.GetLength()), '\0');
    text.resize(file.Read(text.data(), uint32_t(text.size())));
    return text;
}

// Without a stamp the drive chooses the time. Closing the file ends the write, which lets the next
// entry be created.
void WriteEntry(NSysDataDrive& drive, const char* name, const std::string& bytes, const uint64_t* stamp = nullptr)
{
    NSysDataFile file;
    ASSERT_TRUE(drive.CreateEntry(name, &file, stamp));
    EXPECT_EQ(file.Write(bytes.data(), uint32_t(bytes.size())), bytes.size());
    file.Close();
}

// "<missing>" stands for any refused open, which includes an entry that is still being written.
std::string ReadEntry(NSysDataDrive& drive, const char* name)
{
    NSysDataFile file;
    if (!drive.OpenEntry(name, &file))
        return "<missing>";
    return ReadAll(file);
}

class NSysDataDriveTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.MapAsDrive('T'); }

    TempFolder m_folder;
};

TEST_F(NSysDataDriveTest, ANewPackIsItsHeaderAlone)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\New.res"));
    EXPECT_TRUE(drive.Close());
    // The length is given because the text contains NULs. An empty pack has its data end at 12 and
    // no second count behind the header.
    EXPECT_EQ(m_folder.ReadFile("New.res"), std::string("DDRV\x0c\0\0\0\0\0\0\0", 12));

    ASSERT_TRUE(drive.Open("T:\\new.RES", NSysDataDrive::kModeWrite));
    EXPECT_EQ(drive.GetEntryCount(), 0);
    EXPECT_EQ(drive.GetDataEnd(), 12u);
}

TEST_F(NSysDataDriveTest, TwoEntriesGiveTheGoldenPackAndReadBackInAnyCase)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\Two.res"));
    WriteEntry(drive, "b", "0123456789", &kStampB);
    WriteEntry(drive, "a", "abcde", &kStampA);
    ASSERT_TRUE(drive.Close());
    const std::string bytes = m_folder.ReadFile("Two.res");
    // 12 bytes of header, 15 of data, two entries of 148 and the closing count of 4 make 327.
    EXPECT_EQ(bytes.size(), 327u);
    EXPECT_EQ(bytes, TwoEntryPack());

    ASSERT_TRUE(drive.Open("T:\\Two.res", NSysDataDrive::kModeWrite));
    EXPECT_TRUE(drive.IsSorted());
    EXPECT_EQ(ReadEntry(drive, "A"), "abcde");
    EXPECT_EQ(ReadEntry(drive, "B"), "0123456789");
    EXPECT_EQ(ReadEntry(drive, "c"), "<missing>");
}

TEST_F(NSysDataDriveTest, WithoutATimeStampAnEntryGetsTheSystemTime)
{
    FakeClock clock(2500);
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\Time.res"));
    WriteEntry(drive, "e", "x");
    ASSERT_NE(drive.FindEntry("e"), nullptr);
    // The clock counts milliseconds and the stamp units of 100 ns, so 2500 ms add 25000000.
    EXPECT_EQ(drive.FindEntry("e")->timeStamp, FakeClock::kFileTimeAtZero + 2500 * 10000);
}

TEST_F(NSysDataDriveTest, EntryNamesIgnoreCaseAndLongNamesAreRefused)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\Names.res"));
    WriteEntry(drive, "World.dat", "old");
    WriteEntry(drive, "WORLD.DAT", "new");  // the same entry, written again
    EXPECT_EQ(drive.GetEntryCount(), 1);
    NSysDataFile file;
    // The name field has 128 bytes and one is needed for the NUL, so 127 characters are the most
    // that fit.
    EXPECT_FALSE(drive.CreateEntry(std::string(128, 'n').c_str(), &file, nullptr));
    WriteEntry(drive, std::string(127, 'n').c_str(), "long");
    ASSERT_TRUE(drive.Close());

    ASSERT_TRUE(drive.Open("T:\\Names.res", NSysDataDrive::kModeWrite));
    EXPECT_EQ(ReadEntry(drive, "world.DAT"), "new");
    EXPECT_EQ(ReadEntry(drive, std::string(127, 'N').c_str()), "long");
}

TEST_F(NSysDataDriveTest, AWriterThatSeeksBackAndPatchesKeepsItsTail)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\Patch.res"));
    {
        NSysDataFile writer;
        ASSERT_TRUE(drive.CreateEntry("x", &writer, nullptr));
        EXPECT_EQ(writer.Write("00000000body", 12), 12u);
        EXPECT_EQ(writer.Seek(0, NSysFile::begin), 0);
        EXPECT_EQ(writer.Write("0012", 4), 4u);  // a length patched in
        // The position is now 4 but the length stays 12. Were the entry ended at the position, the
        // tail would be lost and y would be written over it.
        EXPECT_EQ(writer.GetLength(), 12);
        writer.Close();
    }
    WriteEntry(drive, "y", "yyy");
    ASSERT_TRUE(drive.Close());

    ASSERT_TRUE(drive.Open("T:\\Patch.res", NSysDataDrive::kModeWrite));
    EXPECT_EQ(ReadEntry(drive, "x"), "00120000body");
    EXPECT_EQ(ReadEntry(drive, "y"), "yyy");
}

TEST_F(NSysDataDriveTest, ClosingWithAWriterOpenKeepsItsDataAndClosesIt)
{
    NSysDataFile writer;
    {
        // The block ends the drive's life before that of the writer, which is used again below.
        NSysDataDrive drive;
        ASSERT_TRUE(drive.Create("T:\\Open.res"));
        WriteEntry(drive, "first", "11111");
        ASSERT_TRUE(drive.CreateEntry("second", &writer, nullptr));
        EXPECT_EQ(writer.Write("2222", 4), 4u);
        drive.Flush();  // the directory goes behind what is written so far
        // The data so far ends at 12 + 5 + 4 = 21, where the flush has put the directory. These
        // two bytes go over it, so closing must write the directory again, now at 23.
        EXPECT_EQ(writer.Write("22", 2), 2u);
        EXPECT_TRUE(drive.Close());
        EXPECT_FALSE(writer.IsOpen());
    }
    // The drive is gone: the entry file is closed, not dangling.
    char byte = 0;
    EXPECT_EQ(CauseThrownBy([&] { writer.Read(&byte, 1); }), NSysFileException::invalidFile);
    EXPECT_EQ(CauseThrownBy([&] { writer.GetPosition(); }), NSysFileException::invalidFile);
    writer.Close();  // closing again is harmless

    NSysDataDrive drive;
    ASSERT_TRUE(drive.Open("T:\\Open.res", NSysDataDrive::kModeWrite));
    EXPECT_EQ(ReadEntry(drive, "first"), "11111");
    EXPECT_EQ(ReadEntry(drive, "second"), "222222");
}

TEST_F(NSysDataDriveTest, OneWriterAtATimeAndNoReadingWhatIsBeingWritten)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\One.res"));
    NSysDataFile first;
    NSysDataFile second;
    ASSERT_TRUE(drive.CreateEntry("first", &first, nullptr));
    EXPECT_FALSE(drive.CreateEntry("second", &second, nullptr));
    // An entry cannot be read until its writer is closed.
    EXPECT_FALSE(drive.OpenEntry("first", &second));
    // The writer itself handed back in is refused and keeps writing its entry.
    EXPECT_EQ(first.Write("11", 2), 2u);
    EXPECT_FALSE(drive.CreateEntry("second", &first, nullptr));
    EXPECT_FALSE(drive.OpenEntry("first", &first));
    ASSERT_TRUE(first.IsOpen());
    EXPECT_EQ(first.Write("1", 1), 1u);
    first.Close();
    // Once the writer is closed its entry can be read, even while another entry of the same pack
    // is being written.
    EXPECT_TRUE(drive.OpenEntry("first", &second));
    EXPECT_TRUE(drive.CreateEntry("second", &first, nullptr));
    EXPECT_EQ(ReadEntry(drive, "first"), "111");
}

TEST_F(NSysDataDriveTest, AWriterOfAnotherPackIsFinishedAndTakesTheNewEntry)
{
    NSysDataDrive one;
    NSysDataDrive two;
    ASSERT_TRUE(one.Create("T:\\One.res"));
    ASSERT_TRUE(two.Create("T:\\Two.res"));
    NSysDataFile file;
    ASSERT_TRUE(one.CreateEntry("a", &file, nullptr));
    EXPECT_EQ(file.Write("aa", 2), 2u);
    // The file is still writing to the first pack. That entry is finished with its two bytes
    // before the file moves to the second pack.
    ASSERT_TRUE(two.CreateEntry("b", &file, nullptr));
    EXPECT_EQ(file.Write("b", 1), 1u);
    file.Close();
    EXPECT_EQ(ReadEntry(one, "a"), "aa");
    EXPECT_EQ(ReadEntry(two, "b"), "b");
    ASSERT_TRUE(one.CreateEntry("c", &file, nullptr));  // the first pack writes again
    file.Close();
}

TEST_F(NSysDataDriveTest, ReadAndSeekStayInsideTheEntry)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\Seek.res"));
    // This entry moves the next one away from the start of the data, so positions that were not
    // relative to the entry would show.
    WriteEntry(drive, "pad", "ppp");
    WriteEntry(drive, "e", std::string(120, 'e'));
    NSysDataFile file;
    ASSERT_TRUE(drive.OpenEntry("e", &file));
    EXPECT_EQ(file.GetLength(), 120);

    std::vector<char> buffer(100);
    EXPECT_EQ(file.Seek(90, NSysFile::begin), 90);
    // 120 - 90 leaves 30 bytes, and the read stops there although 100 were asked for.
    EXPECT_EQ(file.Read(buffer.data(), 100), 30u);
    EXPECT_EQ(file.GetPosition(), 120);
    EXPECT_EQ(file.Read(buffer.data(), 100), 0u);

    struct Case {
        int32_t offset;
        int32_t origin;
        int32_t expected;
    };
    // Seeking exactly to the end is allowed, one byte further is not: 120 from the start succeeds
    // and 121 gives -1. From position 100, -5 leads to 95, while 30 and -101 would leave the
    // entry. Origin 3 gives 120, where the file already stood.
    const Case cases[] = {
        {-20, NSysFile::end, 100},   {1, NSysFile::end, -1},
        {-121, NSysFile::end, -1},   {-5, NSysFile::current, 95},
        {30, NSysFile::current, -1}, {-101, NSysFile::current, -1},
        {120, NSysFile::begin, 120}, {121, NSysFile::begin, -1},
        {-1, NSysFile::begin, -1},   {7, 3, 120},
    };
    for (const Case& c : cases) {
        // Each case sets its own start position, so the result does not depend on the case before
        // it.
        const int32_t start = c.origin == NSysFile::current ? 100 : 120;
        ASSERT_EQ(file.Seek(start, NSysFile::begin), start);
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.expected) << c.offset << " from " << c.origin;
    }
    // A reader does not write, a writer does not read.
    EXPECT_EQ(file.Write("x", 1), 0u);
    NSysDataFile writer;
    file.Close();
    ASSERT_TRUE(drive.CreateEntry("w", &writer, nullptr));
    EXPECT_EQ(writer.Read(buffer.data(), 1), 0u);
    EXPECT_EQ(writer.Duplicate(), nullptr);
    EXPECT_EQ(writer.SetLength(0), -1);
}

TEST_F(NSysDataDriveTest, CorruptPacksAreRefused)
{
    const std::string good = TwoEntryPack();
    // Copies the good pack and overwrites four bytes, lowest first, so each case breaks one field
    // only.
    auto with32 = [&](size_t offset, uint32_t v) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + size_t(i)] = char(v >> (8 * i));
        return bytes;
    };
    // The directory starts at the data end, 27. Within an entry the data offset is at 12 and the
    // size at 16. Entry a covers 22 to 27, so a size of 6 already runs one byte past the data end.
    const size_t entryA = 27;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"short header", good.substr(0, 7)},
        {"bad magic", with32(0, 0x58524444)},  // "DDRX"
        {"data end below the header", with32(4, 8)},
        {"data end beyond the file", with32(4, 400)},
        {"huge count", with32(8, 0x7FFFFFFF)},
        {"directory cut short", good.substr(0, 300)},
        {"entry data past the data end", with32(entryA + 16, 6)},
        {"entry data inside the header", with32(entryA + 12, 4)},
        {"entry offset wrapping", with32(entryA + 12, 0xFFFFFFF0)},
    };
    for (const Case& c : cases) {
        m_folder.WriteFile("Bad.res", c.bytes);
        NSysDataDrive drive;
        EXPECT_FALSE(drive.Open("T:\\Bad.res", NSysDataDrive::kModeWrite)) << c.what;
        // A refused pack must not leave the drive half open.
        EXPECT_FALSE(drive.IsOpen()) << c.what;
    }
    NSysDataDrive drive;
    EXPECT_FALSE(drive.Open("T:\\Missing.res", NSysDataDrive::kModeWrite));
}

TEST_F(NSysDataDriveTest, UnterminatedNamesAreCutAndTruncatedEntriesReadShort)
{
    std::string bytes = TwoEntryPack();
    bytes.replace(27 + 20, 128, std::string(128, 'q'));  // entry a's name has no NUL
    m_folder.WriteFile("Odd.res", bytes);
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Open("T:\\Odd.res", NSysDataDrive::kModeWrite));
    // The name is cut to 127 characters to make room for the NUL. It now sorts after b, so the
    // lookup must also cope with an unsorted directory.
    EXPECT_EQ(ReadEntry(drive, std::string(127, 'q').c_str()), "abcde");

    NSysDataFile file;
    ASSERT_TRUE(drive.OpenEntry("b", &file));
    m_folder.WriteFile("Odd.res", bytes.substr(0, 20));  // the pack shrinks under the reader
    char buffer[10] = {};
    // Entry b starts at 12, so a file of 20 bytes has 8 of its 10 left, and the position advances
    // by those 8 only.
    EXPECT_EQ(file.Read(buffer, 10), 8u);
    EXPECT_EQ(file.GetPosition(), 8);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
}

TEST_F(NSysDataDriveTest, AnUnsortedDirectoryIsSearchedLinearly)
{
    std::string pack = "DDRV";
    Put32(pack, 15);
    Put32(pack, 2);
    pack += "xyz";
    // z stands before A, which is out of order, so a binary search could miss either of them. The
    // data end is 15, the header plus three bytes.
    PutEntry(pack, 0, 12, 1, "z");
    PutEntry(pack, 0, 13, 2, "A");
    Put32(pack, 2);
    m_folder.WriteFile("Unsorted.res", pack);
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Open("T:\\Unsorted.res", NSysDataDrive::kModeWrite));
    EXPECT_FALSE(drive.IsSorted());
    EXPECT_EQ(ReadEntry(drive, "a"), "yz");
    EXPECT_EQ(ReadEntry(drive, "Z"), "x");
}

TEST_F(NSysDataDriveTest, EntryFilesKeepTheirEntriesWhileTheDirectoryGrowsAndSorts)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create("T:\\Grow.res"));
    WriteEntry(drive, "zz", "last");
    NSysDataFile reader;
    ASSERT_TRUE(drive.OpenEntry("zz", &reader));
    // With 150 names that sort before zz, the directory grows well past its first size and zz ends
    // up last. The reader opened earlier must still find its own entry and not whatever took the
    // old place.
    for (int i = 0; i < 150; ++i)
        WriteEntry(drive, std::string(1, 'e').append(std::to_string(i)).c_str(), std::to_string(i));
    drive.Flush();
    EXPECT_EQ(ReadAll(reader), "last");
    EXPECT_EQ(ReadEntry(drive, "e149"), "149");
}

}  // namespace
