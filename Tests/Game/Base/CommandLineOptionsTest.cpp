/*
 * Parses command lines into switches and a seed and compares the results with a table, then checks
 * the log text, the caller's buffer and the rules for the seed. A new object takes its seed from
 * the tick count, so a FakeClock must be in place before the object is made wherever that seed is
 * checked. One test goes through the singleton's Get and Destroy; the others build their own
 * object.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/CommandLineOptions.h"
#include "Support/FakeClock.h"
#include "Support/LogCapture.h"

namespace {

// The switches as one text, in the order of the getters.
std::string Switches(const CommandLineOptions& o)
{
    std::string text;
    for (const bool on :
         {o.GetFullScreen(), o.GetShowInfo(), o.GetSkipLeadIn(), o.GetSkipIntro(), o.GetShading(), o.GetBadPathCenter(),
          o.GetRegistry(), o.GetLogDraws(), o.GetAllSeed(), o.GetSuspectMove(), o.GetSynchMulti()})
        text += on ? '1' : '0';
    return text;
}

// The ones at places 1, 5, 7 and 11 mean that GetFullScreen, GetShading, GetRegistry and
// GetSynchMulti start out true.
const std::string kDefaults = "10001010001";
constexpr int32_t kTicks = 777;

TEST(CommandLineOptions, ParseTable)
{
    struct Case {
        const char* line;
        bool parsed;
        std::string switches;
        int32_t seed;
    };
    // The -registry option flips its switch, so giving it twice restores the default. An unknown
    // option stops the parse: -showinfo before -bogus keeps its effect, -windowed after it is not
    // reached. Seeds above INT32_MAX wrap, so 3000000000 is stored as -1294967296.
    const Case cases[] = {
        {"", true, kDefaults, kTicks},
        {"-SEED42 -Windowed", true, "00001010001", 42},
        {"/seedx", true, kDefaults, 0},             // no digits: seed 0, the 'x' skipped
        {"-seed12-windowed", true, kDefaults, 12},  // the character after the digits is skipped
        {"-registry", true, "10001000001", kTicks},
        {"-registry -registry", true, kDefaults, kTicks},
        {"-windowed -fullscreenx", true, kDefaults, kTicks},
        {"-windowed-seed5", true, "00001010001", kTicks},  // the '-' after an option is skipped too
        // The log prints the seed unsigned; the option reads it back.
        {"-seed2147483647", true, kDefaults, INT32_MAX},
        {"-seed3000000000", true, kDefaults, static_cast<int32_t>(3000000000u)},
        {"-seed4294967295", true, kDefaults, -1},
        {"-seed99999999999", true, kDefaults, -1},  // clamped to the 32-bit range
        {"-showinfo", true, "11001010001", kTicks},
        {"-skipleadin", true, "10101010001", kTicks},
        {"-skipintro", true, "10011010001", kTicks},
        {"-noshading", true, "10000010001", kTicks},
        {"-badpathcenter", true, "10001110001", kTicks},
        {"-unum", true, "10001011001", kTicks},
        {"-allseed", true, "10001010101", kTicks},
        {"-suspectmove", true, "10001010011", kTicks},
        {"-nosynchmulti", true, "10001010000", kTicks},
        {"words between /SHOWINFO options", true, "11001010001", kTicks},
        {"-showinfo -bogus -windowed", false, "11001010001", kTicks},
        {"-", false, kDefaults, kTicks},
    };
    const FakeClock clock(kTicks);
    for (const Case& c : cases) {
        CommandLineOptions options;
        EXPECT_EQ(options.Parse(c.line), c.parsed) << c.line;
        EXPECT_EQ(Switches(options), c.switches) << c.line;
        EXPECT_EQ(options.GetSeed(), c.seed) << c.line;
    }
}

TEST(CommandLineOptions, UnknownOptionIsLoggedAsText)
{
    CommandLineOptions options;
    const LogCapture log;
    // The unknown option consists of printf directives, which must reach the log as plain
    // characters.
    std::string line = "-windowed -%s%n -Fullscreen ";
    line += std::string(600, 'z');
    EXPECT_FALSE(options.Parse(line.c_str()));
    EXPECT_FALSE(options.GetFullScreen());
    const std::string expected = "Unknown cmd line option: (%s%n -fullscreen " + std::string(600, 'z');
    // The text is cut to 510 characters before the newline: 43 for the message and the lower-cased
    // options, then 467 of the 600 z's.
    EXPECT_EQ(log.Text(), expected.substr(0, 510) + "\n");
}

TEST(CommandLineOptions, ParseLeavesTheCallersTextAlone)
{
    CommandLineOptions options;
    // The byte 0xC4 is negative where char is signed, and the option right behind it must still be
    // found.
    const char line[] = "-WINDOWED \xC4-SEED3";
    EXPECT_TRUE(options.Parse(line));
    EXPECT_STREQ(line, "-WINDOWED \xC4-SEED3");
    EXPECT_EQ(options.GetSeed(), 3);
    EXPECT_FALSE(options.Parse(nullptr));
}

TEST(CommandLineOptions, SetSeedReturnsThePreviousSeed)
{
    const FakeClock clock(kTicks);
    CommandLineOptions options;
    EXPECT_EQ(options.SetSeed(5), kTicks);
    // Zero does not replace the seed: the call returns 0, and 5 is still there afterwards. Parse,
    // in contrast, can store 0, as "/seedx" shows.
    EXPECT_EQ(options.SetSeed(0), 0);
    EXPECT_EQ(options.GetSeed(), 5);
    EXPECT_EQ(options.SetSeed(-9), 5);
    EXPECT_EQ(options.GetSeed(), -9);
}

TEST(CommandLineOptions, FirstGetTakesTheTickCountAsSeed)
{
    FakeClock clock(0x1'8000'0002u);  // the low 32 bits, taken as int32
    // Drops an instance left by an earlier test, whose seed would not come from this clock.
    CommandLineOptions::Destroy();
    CommandLineOptions& options = CommandLineOptions::Get();
    clock.Advance(1000);
    EXPECT_EQ(&CommandLineOptions::Get(), &options);
    // The seed is fixed at creation: 0x80000002 read as int32 is INT32_MIN + 2, and the 1000 added
    // since show only in the instance made after Destroy.
    EXPECT_EQ(options.GetSeed(), INT32_MIN + 2);
    CommandLineOptions::Destroy();
    EXPECT_EQ(CommandLineOptions::Get().GetSeed(), INT32_MIN + 1002);
    CommandLineOptions::Destroy();
}

}  // namespace
