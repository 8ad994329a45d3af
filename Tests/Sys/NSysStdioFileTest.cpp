/*
 * Checks the file class built on C streams: how open flags become a mode text, how lines are read,
 * and how positions, lengths and failures are reported. The fixture maps a temporary folder as
 * drive T:, and the tests compare what the class returns with what is really in the folder.
 * Failing operations throw a file exception, whose cause CauseThrownBy returns, whereas Open
 * reports through its return value and an optional record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Support/FileErrorCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysStdioFile.h"

namespace {

class NSysStdioFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.MapAsDrive('T'); }

    TempFolder m_folder;
    // Declared after the folder, so it is destroyed before the folder it has files in.
    NSysStdioFile m_file;
};

}  // namespace

TEST(NSysStdioFileMode, FlagsGiveTheModeText)
{
    struct Case {
        uint32_t flags;
        const char* mode;
    };
    // In these cases 0x8000 chooses b over t, 0x1000 gives w, and 0x2000 together with it gives a.
    // 0x0002 adds the plus. Writing without 0x1000 gives "at" for 0x0001, since w would empty an
    // existing file. 0x0040 makes no difference.
    const Case cases[] = {
        {0x1001, "wt"},  {0x9001, "wb"}, {0x1002, "w+t"}, {0x3001, "at"},  {0x0001, "at"},
        {0x0002, "r+t"}, {0x0000, "rt"}, {0x8000, "rb"},  {0x3002, "a+t"}, {0x1042, "w+t"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(NSysStdioFile::ModeText(c.flags).data(), c.mode) << std::hex << c.flags;
}

TEST_F(NSysStdioFileTest, ReadLineTakesLinesOfAnyLength)
{
    const std::string longLine(300, 'x');
    const std::string exact(128, 'y');
    // Only a carriage return directly before the line feed is dropped, so the one inside
    // "bare\rcr" stays. The last line has no line feed and must still be returned.
    m_folder.WriteFile("Lines.txt", longLine + "\n" + "crlf\r\n" + "\n" + "bare\rcr\n" + exact);
    ASSERT_TRUE(m_file.Open("T:\\lines.txt", NSysFile::modeRead, nullptr));
    NSysString line("stale");
    const char* expected[] = {longLine.c_str(), "crlf", "", "bare\rcr", exact.c_str()};
    for (const char* text : expected) {
        ASSERT_TRUE(m_file.ReadLine(line));
        EXPECT_EQ(line, text);
    }
    EXPECT_FALSE(m_file.ReadLine(line));
    // At the end of the file the string is emptied, so no old line is left in it.
    EXPECT_TRUE(line.IsEmpty());

    // Binary mode keeps the '\r'.
    ASSERT_TRUE(m_file.Open("T:\\Lines.txt", NSysFile::typeBinary, nullptr));
    // The first line takes 300 characters and a line feed, so "crlf" starts at offset 301.
    EXPECT_EQ(m_file.Seek(301, NSysFile::begin), 301);
    ASSERT_TRUE(m_file.ReadLine(line));
    EXPECT_EQ(line, "crlf\r");
}

TEST_F(NSysStdioFileTest, ALineEndingAcrossPiecesLosesItsCarriageReturn)
{
    // The carriage return is byte 128 and the line feed byte 129, so a piece that ends between
    // them must not leave the carriage return in the line.
    m_folder.WriteFile("Edge.txt", std::string(127, 'z') + "\r\n" + "next");
    ASSERT_TRUE(m_file.Open("T:\\Edge.txt", NSysFile::modeRead, nullptr));
    NSysString line;
    ASSERT_TRUE(m_file.ReadLine(line));
    EXPECT_EQ(line, std::string(127, 'z').c_str());
    ASSERT_TRUE(m_file.ReadLine(line));
    EXPECT_EQ(line, "next");
}

TEST_F(NSysStdioFileTest, ReadLineIntoABufferKeepsTheLineFeed)
{
    m_folder.WriteFile("Keys.txt", "one\r\ntwo\n");
    ASSERT_TRUE(m_file.Open("T:\\Keys.txt", NSysFile::modeRead, nullptr));
    char buffer[16];
    // This overload keeps the line feed but still turns "\r\n" into "\n".
    EXPECT_STREQ(m_file.ReadLine(buffer, sizeof buffer), "one\n");
    // A size of 3 holds two characters and the terminator; the rest of the line is left for the
    // next call.
    EXPECT_STREQ(m_file.ReadLine(buffer, 3), "tw");
    EXPECT_STREQ(m_file.ReadLine(buffer, sizeof buffer), "o\n");
    EXPECT_EQ(m_file.ReadLine(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(m_file.ReadLine(buffer, 0), nullptr);
}

TEST_F(NSysStdioFileTest, WritesReadsAndSeeks)
{
    ASSERT_TRUE(m_file.Open("T:\\Out.txt", 0x1002, nullptr));
    m_file.WriteText("first\n");
    EXPECT_EQ(m_file.Write("12345", 5), 5u);
    m_file.Flush();
    // "first\n" takes 6 bytes and "12345" takes 5, so the line feed was written without a carriage
    // return.
    EXPECT_EQ(m_file.GetPosition(), 11);
    EXPECT_EQ(m_file.GetLength(), 11);
    EXPECT_EQ(m_file.Seek(-3, NSysFile::end), 8);
    // Zeroed, so the three bytes read at the end form a terminated string.
    char back[8] = {};
    EXPECT_EQ(m_file.Read(back, 8), 3u);
    EXPECT_STREQ(back, "345");
    EXPECT_EQ(m_file.Read(back, 8), 0u);
    EXPECT_EQ(m_file.Read(back, 0), 0u);
    // Seeking before the start throws instead of returning a position.
    EXPECT_EQ(CauseThrownBy([&] { m_file.Seek(-1, NSysFile::begin); }), NSysFileException::badSeek);

    EXPECT_EQ(m_file.SetLength(4), 0);
    EXPECT_EQ(m_file.GetFileName(), "T:\\Out.txt");
    EXPECT_EQ(m_file.Duplicate(), nullptr);
    m_file.Close();
    EXPECT_EQ(m_folder.ReadFile("Out.txt"), "firs");
    EXPECT_EQ(m_file.GetDescriptor(), -1);
    EXPECT_TRUE(m_file.GetFileName().IsEmpty());
}

TEST_F(NSysStdioFileTest, SetLengthCutsWhatWasWrittenBeforeIt)
{
    ASSERT_TRUE(m_file.Open("T:\\Cut.txt", 0x1001, nullptr));
    m_file.WriteText("first line\n");
    // The line may still be in the stream's buffer, so it has to be written out before the cut;
    // otherwise the close would write it after the file was shortened.
    EXPECT_EQ(m_file.SetLength(5), 0);
    m_file.Close();
    EXPECT_EQ(m_folder.ReadFile("Cut.txt"), "first");
}

TEST_F(NSysStdioFileTest, ARecreatedFileIsWrittenWithLineFeedsOnly)
{
    m_folder.WriteFile("Prefs.txt", "old contents that are longer");
    ASSERT_TRUE(m_file.Open("T:\\prefs.TXT", 0x1001, nullptr));
    m_file.WriteText("a\nb\n");
    m_file.Close();
    EXPECT_EQ(m_folder.ReadFile("Prefs.txt"), "a\nb\n");
    // The name in other case opened the existing file instead of creating a second one.
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"Prefs.txt"});

    ASSERT_TRUE(m_file.Open("T:\\Prefs.txt", 0x3001, nullptr));
    m_file.WriteText("c\n");
    m_file.Close();
    EXPECT_EQ(m_folder.ReadFile("Prefs.txt"), "a\nb\nc\n");
}

TEST_F(NSysStdioFileTest, FailuresAndClosedStreams)
{
    NSysFileException record;
    // With a record passed in, a failed Open fills it and returns false.
    EXPECT_FALSE(m_file.Open("T:\\Missing.txt", NSysFile::modeRead, &record));
    EXPECT_EQ(record.m_cause, NSysFileException::fileNotFound);
    EXPECT_EQ(record.m_osError, ENOENT);
    EXPECT_EQ(m_file.GetStream(), nullptr);

    NSysString line;
    char buffer[8];
    EXPECT_EQ(CauseThrownBy([&] { EXPECT_FALSE(m_file.ReadLine(line)); }), NSysFileException::invalidFile);
    EXPECT_EQ(CauseThrownBy([&] { m_file.ReadLine(buffer, 8); }), NSysFileException::invalidFile);
    EXPECT_EQ(CauseThrownBy([&] { m_file.Read(buffer, 8); }), NSysFileException::invalidFile);
    EXPECT_EQ(CauseThrownBy([&] { m_file.GetPosition(); }), NSysFileException::invalidFile);
    // Flushing or closing a file that is not open is allowed, unlike reading or asking for its
    // position.
    EXPECT_EQ(CauseThrownBy([&] { m_file.Flush(); }), 0);
    EXPECT_EQ(CauseThrownBy([&] { m_file.Close(); }), 0);

    // Reading a stream opened for writing only fails.
    ASSERT_TRUE(m_file.Open("T:\\WriteOnly.txt", 0x1001, nullptr));
    EXPECT_EQ(CauseThrownBy([&] { m_file.Read(buffer, 8); }), NSysFileException::generic);
    EXPECT_EQ(CauseThrownBy([&] { EXPECT_FALSE(m_file.ReadLine(line)); }), NSysFileException::generic);
}

TEST_F(NSysStdioFileTest, AFullDiskFailsTheFlushAndTheClose)
{
    // On Linux this device accepts an open but fails writes with a "no space" error, which stands
    // in for a full disk.
    ASSERT_TRUE(m_file.Open("/dev/full", 0x9001, nullptr));
    // Succeeds because the text only reaches the buffer; the error appears when the buffer is
    // written out.
    m_file.WriteText("buffered");
    EXPECT_EQ(CauseThrownBy([&] { m_file.Flush(); }), NSysFileException::diskFull);
    m_file.WriteText("again");
    EXPECT_EQ(CauseThrownBy([&] { m_file.Close(); }), NSysFileException::diskFull);
    // Close throws but must still let go of the stream, so that the object does not keep a dead
    // handle.
    EXPECT_EQ(m_file.GetStream(), nullptr);
    EXPECT_EQ(m_file.GetDescriptor(), -1);
}
