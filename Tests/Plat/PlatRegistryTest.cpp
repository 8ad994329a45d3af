/*
 * Checks a text file of bracketed keys and name=value lines that serves as a registry, and how the
 * environment decides which file that is. Each lookup through the fixture writes the text afresh
 * and asks for one value, so the results do not depend on the order of the lookups.
 */
#include <gtest/gtest.h>

#include <string>

#include "Plat/PlatRegistry.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace {

constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\Software\\Maker\\Product\\Paths";

class PlatRegistryTest : public testing::Test {
protected:
    // The value, or "(missing)".
    std::string Read(std::string_view contents, std::string_view name, std::string_view key = kKey)
    {
        m_folder.WriteFile("registry.ini", contents);
        // The marker shows whether a failed lookup left the caller's string alone, and it tells a
        // value that is empty from one that is missing.
        std::string value = "untouched";
        if (!PlatRegistry::ReadValue(m_folder.HostPath("registry.ini"), key, name, value))
            return value == "untouched" ? "(missing)" : "(changed when missing)";
        return value;
    }

    TempFolder m_folder;
};

TEST_F(PlatRegistryTest, FindsValuesOfTheirKeyOnly)
{
    // The wrong values stand under another key, before and after the wanted one. The wanted header
    // and its first Sound line differ in case and carry blanks and carriage returns, none of which
    // may matter; the backslash that ends the value must stay.
    const std::string_view file = "; installed paths\n"
                                  "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                                  "Sound=wrong\n"
                                  "  [ hkey_local_machine\\SOFTWARE\\maker\\Product\\paths ]  \r\n"
                                  "# comment=no\r\n"
                                  "  sOUND  =  CD\\Sound\\  \r\n"
                                  "UI=a=b\n"
                                  "Empty=\n"
                                  "no equals sign\n"
                                  "[unclosed\n"
                                  "Sound=second\n"
                                  "Movies=\\Movies\\\n"
                                  "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                                  "Resource=wrong\n";
    EXPECT_EQ(Read(file, "Sound"), "CD\\Sound\\");  // the first occurrence wins
    EXPECT_EQ(Read(file, "ui"), "a=b");             // the text after the first '='
    EXPECT_EQ(Read(file, "Empty"), "");
    EXPECT_EQ(Read(file, "Movies"), "\\Movies\\");  // a malformed line closes nothing
    EXPECT_EQ(Read(file, "Resource"), "(missing)");
    // A line that starts with # is skipped even though it holds an equals sign, so its text cannot
    // serve as a name.
    EXPECT_EQ(Read(file, "# comment"), "(missing)");
    // A key does not take in the values of a key below it.
    EXPECT_EQ(Read(file, "Sound", "HKEY_LOCAL_MACHINE\\Software\\Maker"), "(missing)");
}

TEST_F(PlatRegistryTest, ValueBeforeAnyKeyIsIgnored)
{
    // The right key does follow, but a value belongs to the header above it.
    EXPECT_EQ(Read("Sound=x\n[HKEY_LOCAL_MACHINE\\Software\\Maker\\Product\\Paths]\n", "Sound"), "(missing)");
}

TEST_F(PlatRegistryTest, EmbeddedNulEndsTheValue)
{
    using namespace std::string_literals;
    // The s suffix keeps the full length, so the zero byte really gets into the file. It cuts
    // short only its own line: the next one is still read.
    EXPECT_EQ(Read("["s + kKey + "]\nSound=ab\0cd\nUI=ok"s, "Sound"), "ab");
    EXPECT_EQ(Read("["s + kKey + "]\nSound=ab\0cd\nUI=ok"s, "UI"), "ok");
}

TEST_F(PlatRegistryTest, AbsentOrUnreadableFileHoldsNoValue)
{
    std::string value;
    EXPECT_FALSE(PlatRegistry::ReadValue(m_folder.HostPath("absent.ini"), kKey, "Sound", value));
    // Linux lets a folder be opened for reading and fails only at the read, so a successful open
    // is not proof of a readable file.
    EXPECT_FALSE(PlatRegistry::ReadValue(m_folder.Path(), kKey, "Sound", value));  // a folder
    EXPECT_FALSE(PlatRegistry::ReadValue("", kKey, "Sound", value));
}

TEST(PlatRegistryFile, EnvironmentNamesTheFile)
{
    const ScopedEnvironment home("HOME", "/home/kim");
    // Either of these two variables would win over HOME, so values from the user's own environment
    // are cleared first.
    const ScopedEnvironment noConfig("XDG_CONFIG_HOME", nullptr);
    const ScopedEnvironment noRegistry("RUFKIN_REGISTRY", nullptr);
    EXPECT_EQ(PlatRegistry::FilePath(), "/home/kim/.config/rufkin-tam/registry.ini");
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(PlatRegistry::FilePath(), "/cfg/rufkin-tam/registry.ini");
        // This variable names the file itself, so it is used as given, with no folder or file name
        // added.
        const ScopedEnvironment registry("RUFKIN_REGISTRY", "own.ini");
        EXPECT_EQ(PlatRegistry::FilePath(), "own.ini");
    }
    // The end of the block cleared both overrides again, so without HOME there is nothing to build
    // a path from. The empty path then simply holds no values for ReadValue.
    const ScopedEnvironment noHome("HOME", nullptr);
    EXPECT_EQ(PlatRegistry::FilePath(), "");
}

}  // namespace
