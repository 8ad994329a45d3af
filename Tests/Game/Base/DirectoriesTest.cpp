/*
 * Feeds Directories a registry file from a temporary folder and checks the folders it derives, its
 * log lines and its fatal exits. The values pass from the file through RegistryReader to
 * Directories, which a switch in CommandLineOptions can make ignore them. All three are
 * singletons, so a test writes the file and sets the switch before its first Directories::Get.
 * Fatal exits are captured, so the code goes on after one and the resulting folders can still be
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Base/CommandLineOptions.h"
#include "Base/Directories.h"
#include "Base/RegistryReader.h"
#include "Plat/PlatDriveTable.h"
#include "Support/FatalExitCapture.h"
#include "Support/LogCapture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFile.h"

namespace {

const std::string kKeyLine = "[HKEY_LOCAL_MACHINE\\Software\\Larkmount Interactive\\Rufkin-Tam\\Paths]\n";
const std::string kReinstallLog = "You do not have the proper registry entries.  You must re-install Rufkin-Tam.\n";
const std::string kReinstallFatal = "No registry entries. You must re-install Rufkin-Tam.";

// A registry file and a disc folder of the test's own, fresh singletons, the
// log and fatal exits captured.
class DirectoriesTest : public testing::Test {
protected:
    // The environment variable points at a file that does not exist yet; a test that skips
    // WriteRegistry runs without a registry.
    DirectoriesTest() : m_registry("RUFKIN_REGISTRY", m_folder.HostPath("registry.ini").c_str())
    {
        m_folder.MakeFolder("disc");
        DestroySingletons();
    }
    ~DirectoriesTest() override
    {
        DestroySingletons();
        // The drive mapping sits in a static table apart from the singletons, so it is removed
        // here as well, lest a later test reach this one's disc folder.
        PlatDriveTable::Unmap(Directories::kDiscDrive);
    }

    static void DestroySingletons()
    {
        Directories::Destroy();
        RegistryReader::Destroy();
        CommandLineOptions::Destroy();
    }

    // The registry file: the installation key holding values, DiscRoot set
    // to the test's disc folder when withDisc.
    void WriteRegistry(const std::string& values, bool withDisc = true)
    {
        // The values must end in a newline, because the DiscRoot line is appended directly behind
        // them.
        std::string text = kKeyLine + values;
        if (withDisc)
            text += "DiscRoot=" + m_folder.HostPath("disc") + "\n";
        m_folder.WriteFile("registry.ini", text);
    }

    static std::string Folders(const Directories& d)
    {
        std::string text;
        // Every folder is followed by '|', so an empty one still shows: "||" at the start means
        // that the sound and UI folders are both empty.
        for (const NSysString& folder : {d.GetSoundDir(), d.GetUIDir(), d.GetResourceDir(), d.GetVideoDir(),
                                         d.GetLevelsDir(), d.GetSaveGamesDir(), d.GetLocalUIDir(), d.GetCdRoot()})
            text += std::string(folder) + "|";
        return text;
    }

    // Must stay ahead of m_registry, whose initializer asks this folder for a path; members are
    // built in the order of their declaration.
    TempFolder m_folder;
    ScopedEnvironment m_registry;
    LogCapture m_log;
    FatalExitCapture m_fatal;
};

// The levels, save games and local UI folders as they appear in Folders. They are the same in
// every test, whatever the registry holds.
const std::string kFixed = ".\\Levels\\|.\\SaveGames\\|.\\UI\\|";

TEST_F(DirectoriesTest, RegistrySwitchOffGivesTheDefaultsButKeepsTheDisc)
{
    WriteRegistry("Resource=\\Elsewhere\\\n");
    ASSERT_TRUE(CommandLineOptions::Get().Parse("-registry"));
    EXPECT_EQ(Folders(Directories::Get()), ".\\Sound\\|.\\UI\\|.\\Resource\\|.\\Video\\|" + kFixed + "D:\\|");
    EXPECT_EQ(m_log.Text(), "");
    EXPECT_TRUE(m_fatal.Messages().empty());
}

TEST_F(DirectoriesTest, RegistryValuesBecomeFolders)
{
    WriteRegistry("Resource=\\Resource\\\nSound=Sound\nUI=CD\\Ui\nMovies=CD\\Movies\\\n");
    EXPECT_EQ(Folders(Directories::Get()), ".Sound\\|D:\\Ui\\|.\\Resource\\|D:\\Movies\\|" + kFixed + "D:\\|");
    EXPECT_EQ(m_log.Text(), "");
}

TEST_F(DirectoriesTest, DiscFoldersOpenInAnyCase)
{
    WriteRegistry("Resource=CD\\Resource\\\nMovies=CD\\Movies\\\n");
    // The names on disc differ in case from both the registry values and the names opened below.
    // The lengths, 5 for "movie" and 4 for "menu", prove that the right file was opened.
    m_folder.WriteFile("disc/movies/Intro.AVI", "movie");
    m_folder.WriteFile("disc/RESOURCE/Menu.ini", "menu");
    const Directories& folders = Directories::Get();
    EXPECT_EQ(folders.GetResourceDir(), "D:\\Resource\\");
    const std::pair<NSysString, int32_t> files[] = {
        {folders.GetVideoDir() + "intro.avi", 5},
        {folders.GetResourceDir() + "MENU.INI", 4},
    };
    for (const auto& [name, length] : files) {
        NSysFile file;
        ASSERT_TRUE(file.Open(name, NSysFile::modeRead, nullptr)) << name;
        EXPECT_EQ(file.GetLength(), length) << name;
    }
}

TEST_F(DirectoriesTest, DiscValueWithoutDiscRootIsLoggedAndLeftEmpty)
{
    WriteRegistry("Resource=Res\nSound=CD\\Sound\\\n", false);
    // Sound is empty because it needs the disc, UI and video because they have no value; only the
    // first is logged. Resource is usable, so nothing is fatal.
    EXPECT_EQ(Folders(Directories::Get()), "||.Res\\||" + kFixed + "|");
    EXPECT_EQ(m_log.Text(), "Registry path CD\\Sound\\ lies on the data disc, but the registry names no DiscRoot.\n");
    EXPECT_TRUE(m_fatal.Messages().empty());
}

TEST_F(DirectoriesTest, UnusableResourceIsFatal)
{
    // Resource is missing, empty, or on a disc without a DiscRoot. Each counts as unusable.
    const std::string cases[] = {"", "Resource=\n", "Resource=CD\\Resource\\\n"};
    for (const std::string& values : cases) {
        WriteRegistry(values + "Sound=\\Sound\\\n", false);
        const LogCapture log;
        const FatalExitCapture fatal;
        // Forces the next Get to build the folders from the file just written.
        Directories::Destroy();
        EXPECT_EQ(Directories::Get().GetSoundDir(), ".\\Sound\\") << values;
        // Only the end is compared, since the third case logs the missing DiscRoot first.
        EXPECT_TRUE(log.Text().ends_with(kReinstallLog)) << values;
        EXPECT_EQ(fatal.Messages(), std::vector<std::string>{kReinstallFatal}) << values;
    }
}

TEST_F(DirectoriesTest, MissingRegistryFileIsFatal)
{
    // No file was written, so the four folders from the registry and the disc root are empty,
    // while the fixed ones remain.
    EXPECT_EQ(Folders(Directories::Get()), "||||" + kFixed + "|");
    EXPECT_EQ(m_log.Text(), kReinstallLog);
    EXPECT_EQ(m_fatal.Messages(), std::vector<std::string>{kReinstallFatal});
}

TEST_F(DirectoriesTest, NamesMatchInAnyCaseAmongCommentsAndCrlf)
{
    // The Resource line ends in a space and a carriage return. Both must be trimmed, or they would
    // end up in the folder name.
    m_folder.WriteFile("registry.ini", "; paths of the installation\r\n"
                                       "[hkey_local_machine\\SOFTWARE\\larkmount interactive\\RUFKIN-TAM\\paths]\r\n"
                                       "# Resource=\\Wrong\\\r\n"
                                       "rESOURCE = \\Res\\ \r\n"
                                       "movies=\\Films\r\n");
    const Directories& folders = Directories::Get();
    EXPECT_EQ(folders.GetResourceDir(), ".\\Res\\");
    EXPECT_EQ(folders.GetVideoDir(), ".\\Films\\");
    EXPECT_TRUE(m_fatal.Messages().empty());
}

TEST_F(DirectoriesTest, ResolveRegistryPath)
{
    WriteRegistry("Resource=\\Resource\\\n");
    const Directories& folders = Directories::Get();
    // A bare CD gives the root of the drive, and the drive is known only because WriteRegistry
    // added a DiscRoot.
    const std::pair<const char*, const char*> cases[] = {
        {"CD\\Sound\\", "D:\\Sound\\"}, {"CD", "D:\\"},        {"\\Sound", ".\\Sound\\"},
        {"Movies", ".Movies\\"},        {"cd\\x", ".cd\\x\\"},  // "CD" compares exactly
    };
    for (const auto& [value, folder] : cases) {
        NSysString path = value;
        EXPECT_TRUE(folders.ResolveRegistryPath(path)) << value;
        EXPECT_EQ(path, folder);
    }
}

TEST_F(DirectoriesTest, RegistryReaderTreatsEmptyAsMissing)
{
    WriteRegistry("Sound=\nUI=ui\n", false);
    // The old text shows that a failed read empties the output instead of leaving it untouched.
    NSysString text = "stale";
    EXPECT_FALSE(RegistryReader::Get().ReadValue("Sound", text));
    EXPECT_TRUE(text.IsEmpty());
    text = "stale";
    EXPECT_FALSE(RegistryReader::Get().ReadValue("Absent", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(RegistryReader::Get().ReadValue("UI", text));
    EXPECT_EQ(text, "ui");
}

}  // namespace
