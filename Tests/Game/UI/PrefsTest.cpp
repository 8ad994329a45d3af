/*
 * Follows the preferences between the file, the record in memory, the options menu and the shell.
 * The file has twelve bytes: four switches of one byte, then the two volumes as 32-bit numbers
 * with the low byte first. Done in the options menu applies the choices, writes the file and goes
 * back; ApplyPreferences reads and applies the file without a menu. The shell's journal lists
 * sounds and volume changes in order, so it is cleared before the steps whose entries are
 * compared.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/MenuIds.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Support/GuiDriver.h"
#include "Support/LogCapture.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"
#include "UI/OptionsMenu.h"
#include "UI/PrefsFile.h"

namespace {

// Built from a range and not from a C string, so zero bytes are kept.
std::string Bytes(std::initializer_list<uint8_t> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

struct LoadCase {
    const char* name;
    // Null for no file.
    const char* file;
    // Given separately because the contents hold zero bytes, at which a search for the string's
    // end would stop.
    size_t size;
    PrefsRecord before;
    PrefsRecord after;
};

// The record's own defaults, which the first row of the table spells out.
constexpr PrefsRecord kFresh{};
// Volumes unlike those in the files, so that a byte left untouched can be told from one that was
// read.
constexpr PrefsRecord kLoud{0, 1, 0, 0, 100, 120};

// Seven bytes end inside the first volume: 20 00 00 replaces the low bytes of 100 and gives 32,
// while the second stays 120. In the last row FB FF FF FF is -5 and becomes 0, and E8 03 00 00 is
// 1000 and becomes 127.
const LoadCase kLoads[] = {
    {"no file keeps the defaults", nullptr, 0, kFresh, {1, 0, 1, 1, 50, 50}},
    {"seven bytes change only those", "\x00\x00\x01\x01\x20\x00\x00", 7, kLoud, {0, 0, 1, 1, 0x20, 120}},
    {"five bytes overlay the volume's low byte", "\x01\x01\x01\x01\x05", 5, kLoud, {1, 1, 1, 1, 5, 120}},
    {"a switch reads non-zero as on",
     "\x07\xFF\x02\x00\x10\x00\x00\x00\x11\x00\x00\x00",
     12,
     kFresh,
     {1, 1, 1, 0, 16, 17}},
    {"volumes are held to the sliders' range",
     "\x01\x00\x01\x01\xFB\xFF\xFF\xFF\xE8\x03\x00\x00",
     12,
     kFresh,
     {1, 0, 1, 1, 0, 127}},
};

TEST(PrefsTest, LoadOverlaysWhatTheFileHas)
{
    GuiDriver gui;
    for (const LoadCase& c : kLoads) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before, which the case without a file would otherwise read.
        // A missing file is no error here.
        std::filesystem::remove(gui.Folder().HostPath(PrefsFile::kFile));
        if (c.file)
            gui.Folder().WriteFile(PrefsFile::kFile, std::string(c.file, c.size));
        PrefsRecord record = c.before;
        PrefsFile::Load(record);
        EXPECT_EQ(record, c.after);
    }
}

// The options menu after Refresh, with the driver's shell journal cleared.
RufkinMenu& OpenOptions(GuiDriver& gui)
{
    MenuManager& menus = MenuManager::GetInstance();
    menus.GoToMenu(7000);
    gui.Frame();
    // Opened from the main menu, so that Done has a previous menu to go back to.
    EXPECT_TRUE(gui.Click(menus.GetCurrentMenu(), 7004));
    gui.Frame();
    gui.shell.journal.clear();
    return *menus.GetCurrentMenu();
}

TEST(PrefsTest, DoneAppliesAndWritesTheTwelveBytesAndGoesBack)
{
    GuiDriver gui;
    RufkinMenu& options = OpenOptions(gui);
    ASSERT_EQ(options.GetId(), MenuIds::kOptionsMenu);
    EXPECT_FALSE(gui.Visible(&options, 8602));
    // Help hints off, shading on; walking and shadows as they were.
    ASSERT_TRUE(gui.Click(&options, 8603));
    ASSERT_TRUE(gui.Click(&options, 8606));
    EXPECT_TRUE(gui.Visible(&options, 8604) && gui.Visible(&options, 8605));
    EXPECT_FALSE(gui.Visible(&options, 8603) || gui.Visible(&options, 8606));
    FindControlAs<NGuiSliderCtrl>(&options, 8611)->SetPos(127);
    FindControlAs<NGuiSliderCtrl>(&options, 8612)->SetPos(3);
    gui.Frame();
    // Moving the sliders makes entries too; clearing them leaves only what Done itself causes.
    gui.shell.journal.clear();
    ASSERT_TRUE(gui.Click(&options, 8601));

    // The sliders' 127 and 3 are stored as 7F 00 00 00 and 03 00 00 00.
    EXPECT_EQ(gui.Folder().ReadFile(PrefsFile::kFile), Bytes({0, 1, 1, 1, 0x7F, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(gui.shell.journal, (std::vector<std::string>{"sample 2", "cd 127", "master 3"}));
    EXPECT_FALSE(gui.shell.helpHints);
    EXPECT_TRUE(gui.shell.shading && gui.shell.walking && gui.shell.shadows);
    EXPECT_EQ(gui.shell.appliedEffects, 3);
    EXPECT_EQ(MenuManager::GetInstance().GetCurrentMenu()->GetId(), 7000);
}

TEST(PrefsTest, TheEffectsSliderPlaysTheProbeOncePerChange)
{
    GuiDriver gui;
    RufkinMenu& options = OpenOptions(gui);
    auto* effects = FindControlAs<NGuiSliderCtrl>(&options, 8612);
    ASSERT_NE(effects, nullptr);
    // The second 10 is no change and must add neither a volume nor a sound.
    for (int32_t position : {10, 10, 20}) {
        effects->SetPos(position);
        gui.Frame();
    }
    EXPECT_EQ(gui.shell.journal, (std::vector<std::string>{"master 10", "sample 0", "master 20", "sample 0"}));
    EXPECT_EQ(dynamic_cast<OptionsMenu&>(options).GetLastEffectsChange(), 20);
}

TEST(PrefsTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndTheChoicesHold)
{
    GuiDriver gui;
    const std::string old = Bytes({1, 0, 1, 1, 50, 0, 0, 0, 50, 0, 0, 0});
    gui.Folder().WriteFile(PrefsFile::kFile, old);
    // A folder where the temporary file would go: its creation fails, also
    // for a user whom permissions do not stop.
    gui.Folder().MakeFolder("Prefs.ini.tmp");
    RufkinMenu& options = OpenOptions(gui);
    ASSERT_TRUE(gui.Click(&options, 8603));
    // Starts just before Done, so the text holds the messages of the save alone.
    LogCapture log;
    ASSERT_TRUE(gui.Click(&options, 8601));
    EXPECT_EQ(log.Text(), "ERROR: Couldn't save the preferences Prefs.ini (error 21).\n");
    EXPECT_EQ(gui.Folder().ReadFile(PrefsFile::kFile), old);
    EXPECT_FALSE(gui.shell.helpHints);
    EXPECT_EQ(MenuManager::GetInstance().GetCurrentMenu()->GetId(), 7000);
}

TEST(PrefsTest, ApplyPreferencesReadsTheFileAndAppliesIt)
{
    GuiDriver gui;
    gui.Folder().WriteFile(PrefsFile::kFile, Bytes({0, 1, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0}));
    MenuManager::GetInstance().ApplyPreferences();
    EXPECT_EQ(gui.shell.journal, (std::vector<std::string>{"cd 9", "master 8"}));
    EXPECT_FALSE(gui.shell.helpHints || gui.shell.walking || gui.shell.shadows);
    EXPECT_TRUE(gui.shell.shading);
    EXPECT_EQ(gui.shell.appliedEffects, 8);
    EXPECT_EQ(MenuManager::GetInstance().GetCurrentMenu(), nullptr);
}

}  // namespace
