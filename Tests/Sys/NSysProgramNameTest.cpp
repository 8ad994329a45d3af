/*
 * Checks how a program path is turned into a short name and into the path of its .ERR report.
 */
#include <gtest/gtest.h>

#include "Sys/NSysProgramName.h"

TEST(NSysProgramName, ShortNameAndReportNameOfEachPathShape)
{
    struct Case {
        const char* path;
        const char* shortName;
        const char* reportName;
    };
    // Only '/' separates folders, and dots in folder names do not count. The short name drops an
    // ending of any length shown here, while the report name replaces a three-letter one and is
    // appended to shorter ones: rufkin.bin gives rufkin.ERR, but rufkin.x gives rufkin.x.ERR. A
    // leading dot belongs to the name.
    const Case cases[] = {
        {"/usr/games/rufkin", "rufkin", "/usr/games/rufkin.ERR"},
        {"/home/kid/.local/bin/rufkin", "rufkin", "/home/kid/.local/bin/rufkin.ERR"},
        {"/opt/rufkin-1.0/rufkin.bin", "rufkin", "/opt/rufkin-1.0/rufkin.ERR"},
        {"/opt/rufkin/rufkin.x", "rufkin", "/opt/rufkin/rufkin.x.ERR"},
        {"/opt/rufkin/rufkin.ab", "rufkin", "/opt/rufkin/rufkin.ab.ERR"},
        {"/opt/rufkin/.rufkin", ".rufkin", "/opt/rufkin/.rufkin.ERR"},
        {"rufkin.exe", "rufkin", "rufkin.ERR"},
        {"C:\\Games\\rufkin", "C:\\Games\\rufkin", "C:\\Games\\rufkin.ERR"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(NSysProgramName::ShortName(c.path), c.shortName) << c.path;
        EXPECT_STREQ(NSysProgramName::ReportName(c.path), c.reportName) << c.path;
    }
}
