/*
 * Saves slots into a temporary folder mapped as drive S and reads them back, checking that a
 * failed save leaves the earlier slot as it was. SavedGameFile::Write hands an open file to a
 * callback, and the save counts only if the callback returns true and throws no file exception.
 * The tests then look at the folder itself, both for the slot's bytes and for a leftover file
 * ending in .tmp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rules/SavedGameFile.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysMemFile.h"

namespace {

using Names = std::vector<std::string>;

class SavedGameFileTest : public testing::Test {
protected:
    // Must come before any save, since kFolder names a path on this drive. The SaveGames folder is
    // not made here.
    SavedGameFileTest() { m_folder.MapAsDrive('S'); }

    static bool WriteText(int32_t slot, const std::string& text)
    {
        return SavedGameFile::Write(kFolder, slot, [&](NSysFile& file) {
            return file.Write(text.data(), static_cast<uint32_t>(text.size())) == text.size();
        });
    }

    // Takes the length from the file size, so NUL bytes in the contents are kept and compared.
    static std::string Contents(NSysMemFile& file)
    {
        return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetFileSize());
    }

    static inline const NSysString kFolder = "S:\\SaveGames\\";
    TempFolder m_folder;
};

// Slot -1 is the quick save and 0 to 7 are the numbered ones. Any other tested number gives an
// empty name, and Write refuses it.
TEST_F(SavedGameFileTest, SlotNames)
{
    EXPECT_STREQ(SavedGameFile::SlotName(-1), "QuickSave.ssg");
    EXPECT_STREQ(SavedGameFile::SlotName(0), "Game0.ssg");
    EXPECT_STREQ(SavedGameFile::SlotName(3), "Game3.ssg");
    EXPECT_STREQ(SavedGameFile::SlotName(7), "Game7.ssg");
    EXPECT_TRUE(SavedGameFile::SlotName(8).IsEmpty());
    EXPECT_TRUE(SavedGameFile::SlotName(-2).IsEmpty());
    EXPECT_FALSE(WriteText(8, "x"));
}

TEST_F(SavedGameFileTest, DescriptionStopsAtTheNulAndHoldsAtMostSixteenBytes)
{
    NSysMemFile file;
    ASSERT_TRUE(SavedGameFile::WriteDescription(file, "QuickSave"));
    ASSERT_TRUE(SavedGameFile::WriteDescription(file, "A description longer than sixteen"));
    ASSERT_TRUE(SavedGameFile::WriteDescription(file, nullptr));
    // Each field is 16 bytes: a short text is filled up with NULs, a long one is cut with no NUL
    // at its end, and a null pointer gives 16 NULs. The explicit length 16 keeps the NULs inside
    // the literal.
    EXPECT_EQ(Contents(file), std::string("QuickSave\0\0\0\0\0\0\0", 16) + "A description lo" + std::string(16, '\0'));
    file.Seek(0, NSysFile::begin);
    EXPECT_TRUE(SavedGameFile::SkipDescription(file));
    EXPECT_EQ(file.GetPosition(), 16);
    // The three fields take 48 bytes, so from 40 there are 8 left, too few to skip a whole
    // description.
    file.Seek(40, NSysFile::begin);
    EXPECT_FALSE(SavedGameFile::SkipDescription(file));
}

TEST_F(SavedGameFileTest, AMissingFolderIsMadeAndTheSlotReadsBackWhole)
{
    ASSERT_TRUE(WriteText(3, "first game"));
    EXPECT_EQ(m_folder.List("SaveGames"), Names{"Game3.ssg"});
    // Shorter than the first text, so any tail left from the old file would show.
    ASSERT_TRUE(WriteText(3, "new"));
    EXPECT_EQ(m_folder.ReadFile("SaveGames/Game3.ssg"), "new");

    NSysMemFile contents;
    ASSERT_TRUE(SavedGameFile::Read(kFolder, 3, contents));
    EXPECT_EQ(Contents(contents), "new");
    // Read leaves the position at the start, and the caller can parse at once without a Seek.
    EXPECT_EQ(contents.GetPosition(), 0);
    EXPECT_FALSE(SavedGameFile::Read(kFolder, 4, contents));
}

TEST_F(SavedGameFileTest, AFailedSaveLeavesTheOldSlotAndNoTemporaryFile)
{
    ASSERT_TRUE(WriteText(-1, "old save"));
    EXPECT_FALSE(SavedGameFile::Write(kFolder, -1, [](NSysFile& file) {
        file.Write("half", 4);
        return false;
    }));
    // The return type is spelled out because the body has no return statement and would otherwise
    // be deduced as void. Write turns the exception into a plain false.
    EXPECT_FALSE(SavedGameFile::Write(kFolder, -1, [](NSysFile& file) -> bool {
        file.Write("half", 4);
        NSysFileException::Throw(NSysFileException::diskFull, -1, "S:\\SaveGames\\QuickSave.ssg.tmp");
    }));
    EXPECT_EQ(m_folder.List("SaveGames"), Names{"QuickSave.ssg"});
    EXPECT_EQ(m_folder.ReadFile("SaveGames/QuickSave.ssg"), "old save");
}

TEST_F(SavedGameFileTest, AStaleTemporaryFileIsReplacedAndAnUnusableOneFailsTheSave)
{
    m_folder.MakeFolder("SaveGames");
    m_folder.WriteFile("SaveGames/Game1.ssg.tmp", "a stale and longer temporary file");
    ASSERT_TRUE(WriteText(1, "save"));
    EXPECT_EQ(m_folder.List("SaveGames"), Names{"Game1.ssg"});
    EXPECT_EQ(m_folder.ReadFile("SaveGames/Game1.ssg"), "save");

    // A folder with the temporary file's name keeps that file from being created, so the save
    // fails before the slot is touched.
    m_folder.MakeFolder("SaveGames/Game1.ssg.tmp");
    LogCapture log;
    EXPECT_FALSE(WriteText(1, "other"));
    EXPECT_EQ(m_folder.ReadFile("SaveGames/Game1.ssg"), "save");
    EXPECT_NE(log.Text().find("Couldn't create the saved game S:\\SaveGames\\Game1.ssg\n"), std::string::npos);
}

TEST_F(SavedGameFileTest, ASlotNameTakenByAFolderFailsTheSaveWithALogLineAndNoTemporaryFile)
{
    // Here the temporary name is free but the slot's own name is a folder, so the new file can't
    // take its place. The temporary file must still be removed.
    m_folder.MakeFolder("SaveGames/Game6.ssg/inside");
    LogCapture log;
    EXPECT_FALSE(WriteText(6, "lost"));
    EXPECT_EQ(m_folder.List("SaveGames"), Names{"Game6.ssg"});
    EXPECT_NE(log.Text().find("Couldn't write the saved game S:\\SaveGames\\Game6.ssg (error "), std::string::npos)
        << log.Text();
}

TEST_F(SavedGameFileTest, AFileAboveTheBoundIsNotRead)
{
    m_folder.MakeFolder("SaveGames");
    // The bound is inclusive: a file of exactly kMaxFileSize bytes is read, and one byte more is
    // refused.
    m_folder.WriteFile("SaveGames/Game2.ssg", std::string(SavedGameFile::kMaxFileSize, 'x'));
    m_folder.WriteFile("SaveGames/Game5.ssg", std::string(SavedGameFile::kMaxFileSize + 1, 'x'));
    NSysMemFile contents;
    EXPECT_TRUE(SavedGameFile::Read(kFolder, 2, contents));
    EXPECT_EQ(contents.GetFileSize(), SavedGameFile::kMaxFileSize);
    LogCapture log;
    EXPECT_FALSE(SavedGameFile::Read(kFolder, 5, contents));
    EXPECT_NE(log.Text().find("is larger than 1048576 bytes"), std::string::npos);
}

}  // namespace
