/*
 * Checks that PlatHostFolder::Create makes a whole chain of folders from a Windows-form path and
 * answers with 0 or an errno value. The fixture maps drive S onto a temporary folder, so a test
 * names folders through the drive and then lists the host folder to see what really stands on
 * disk.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "Plat/PlatHostFile.h"
#include "Plat/PlatHostFolder.h"
#include "Support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

class PlatHostFolderTest : public testing::Test {
protected:
    PlatHostFolderTest() { m_folder.MapAsDrive('S'); }

    TempFolder m_folder;
};

TEST_F(PlatHostFolderTest, MakesEveryMissingFolderOnTheWay)
{
    ASSERT_EQ(PlatHostFolder::Create("S:\\Games\\SaveGames\\"), 0);
    EXPECT_EQ(m_folder.List(), Names{"Games"});
    EXPECT_EQ(m_folder.List("Games"), Names{"SaveGames"});
    // Known to the layer at once: a file can be made inside through any case.
    const PlatResult<int> opened =
        PlatHostFile::Open("s:\\GAMES\\savegames\\Game0.ssg", PlatHostFile::kWrite | PlatHostFile::kCreate);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_EQ(PlatHostFile::Close(opened.value), 0);
    EXPECT_EQ(m_folder.List("Games/SaveGames"), Names{"Game0.ssg"});
}

TEST_F(PlatHostFolderTest, ReusesAFolderInAnotherCaseAndAcceptsAnExistingOne)
{
    m_folder.MakeFolder("SAVEGAMES");
    EXPECT_EQ(PlatHostFolder::Create("S:\\SaveGames"), 0);
    // The dot parts collapse before anything is made, and SAVEGAMES is matched in spite of its
    // case, so the listings show one folder at each level.
    EXPECT_EQ(PlatHostFolder::Create("S:/savegames/./Inner/../Inner"), 0);
    EXPECT_EQ(m_folder.List(), Names{"SAVEGAMES"});
    EXPECT_EQ(m_folder.List("SAVEGAMES"), Names{"Inner"});
}

TEST_F(PlatHostFolderTest, AFileInTheWayIsAnError)
{
    m_folder.WriteFile("SaveGames", "not a folder");
    EXPECT_EQ(PlatHostFolder::Create("S:\\SaveGames\\"), ENOTDIR);
    // The file blocks the way as a parent just as it does as the last part.
    EXPECT_EQ(PlatHostFolder::Create("S:\\SaveGames\\Inner"), ENOTDIR);
    EXPECT_EQ(PlatHostFolder::Create("Q:\\Unmapped\\"), ENOENT);
}

}  // namespace
