/*
 * Checks processor naming, speed measurement and the system log lines against a fake machine, so
 * that results don't depend on the host. Speed comes from two scripted sources: a performance
 * counter that steps at every reading, and a time-stamp counter whose cycles per round the test
 * picks. Cycles divided by ticks give MHz, so 233000 cycles over 1000 ticks read as 233. The
 * stepping counter is shared state: a ScriptedCounter has to exist before the measuring code runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "Plat/PlatClock.h"
#include "Support/FakeSystemInfo.h"
#include "Support/LogCapture.h"
#include "Sys/NSysCpu.h"
#include "Sys/NSysInfo.h"

namespace {

constexpr uint32_t kMmx = 1u << 23;
constexpr uint32_t kTimeStamp = 1u << 4;

// A performance counter that moves 1000 ticks per reading, so each wait of
// the speed loop takes one pass: one time-stamp reading for t0, one for t1.
uint64_t s_counter = 0;

uint64_t SteppingCounter()
{
    return s_counter += 1000;
}

// Installs the stepping counter for its own lifetime and then puts the previous source back, so
// later tests aren't affected.
class ScriptedCounter {
public:
    ScriptedCounter() : m_previous(PlatClock::SetPerformanceSource(SteppingCounter)) { s_counter = 0; }
    ~ScriptedCounter() { PlatClock::SetPerformanceSource(m_previous); }

private:
    PlatClock::Source64 m_previous;
};

// A time-stamp counter whose round r spans cyclesOfRound(r) cycles.
template <typename CyclesOfRound>
void ScriptRounds(FakeSystemInfo& system, CyclesOfRound cyclesOfRound)
{
    // Even readings start a round and odd ones end it. Readings 0 and 1 give 7 and 7 +
    // cyclesOfRound(0), so their difference is exactly the round's cycles; the 7 added between
    // rounds must not count. The state lives in the lambda, so each call of ScriptRounds starts
    // afresh.
    system.timeStamp = [cyclesOfRound, reading = 0, stamp = uint64_t{0}]() mutable {
        const int round = reading / 2;
        stamp += reading++ % 2 == 0 ? 7 : cyclesOfRound(round);
        return stamp;
    };
}

FakeSystemInfo Machine(const char* vendor, uint32_t family, uint32_t model, uint32_t features)
{
    FakeSystemInfo system;
    system.SetVendor(vendor, 1);
    system.SetSignature(family, model, 3, features);
    return system;
}

}  // namespace

TEST(NSysInfo, NamesTheProcessorFromVendorAndSignature)
{
    struct Case {
        const char* vendor;
        uint32_t family, model, features;
        const char* name;
        int32_t vendorCode;
    };
    // The names end in a blank, which is part of the expected text. In the last case the vendor
    // code is still set although the family has no name.
    const Case cases[] = {
        {"GenuineIntel", 6, 5, kMmx, "Intel Pentium II processor ", NSysInfo::vendorIntel},
        {"GenuineIntel", 6, 1, 0, "Intel Pentium Pro processor ", NSysInfo::vendorIntel},
        {"AuthenticAMD", 5, 8, kMmx, "AMD K6 3D (model 8) MMX processor ", NSysInfo::vendorAmd},
        {"AuthenticAMD", 5, 2, 0, "AMD K5 (model 2) processor ", NSysInfo::vendorAmd},
        {"AuthenticAMD", 5, 9, kMmx, "AMD K6-2 with 3DNow! (model 9) MMX processor ", NSysInfo::vendorAmd},
        {"AuthenticAMD", 6, 1, kMmx, "AMD processor ", NSysInfo::vendorAmd},
        {"CyrixInstead", 4, 0, 0, "Cyrix 5x86 ", NSysInfo::vendorCyrix},
        {"CyrixInstead", 5, 0, 0, "Cyrix 6x86 processor ", NSysInfo::vendorCyrix},
        {"GenuineIntel", 5, 4, kMmx, "Intel Pentium MMX processor ", NSysInfo::vendorIntel},
        {"SomeoneElse!", 4, 0, 0, "Unknown 486 ", NSysInfo::vendorOther},
        {"AuthenticAMD", 15, 1, kMmx, "Unknown processor (15) ", NSysInfo::vendorAmd},
    };
    for (const Case& c : cases) {
        FakeSystemInfo system = Machine(c.vendor, c.family, c.model, c.features);
        NSysInfo info(true, system);
        EXPECT_STREQ(info.m_name, c.name) << c.vendor << " " << c.family;
        EXPECT_EQ(info.m_vendorCode, c.vendorCode) << c.name;
        EXPECT_EQ(info.m_mmx, (c.features & kMmx) != 0) << c.name;
        EXPECT_EQ(info.m_directXVersion, 0) << c.name;
    }
}

TEST(NSysInfo, WithoutLeafOneTheFamilyIsUnknownAndTheSpeedZero)
{
    FakeSystemInfo system;
    // With 0 as the highest leaf there is no signature to read, so the family becomes 0xFFFF and
    // prints as 65535.
    system.SetVendor("GenuineIntel", 0);
    NSysInfo info(true, system);
    EXPECT_EQ(info.m_family, 0xFFFF);
    EXPECT_STREQ(info.m_name, "Unknown processor (65535) ");
    EXPECT_EQ(info.m_speed, 0u);
    EXPECT_EQ(info.m_features, 0u);
    EXPECT_STREQ(info.m_vendor, "GenuineIntel");
}

TEST(NSysInfo, WithoutCpuidEveryProcessorFieldIsZero)
{
    FakeSystemInfo system;
    system.hasCpuid = false;
    // Filled in although CPUID is missing, to show that neither vendor nor signature is taken
    // over.
    system.SetVendor("GenuineIntel", 1);
    system.SetSignature(6, 5, 3, kMmx | kTimeStamp);
    NSysInfo info(false, system);
    EXPECT_EQ(info.m_family, 0);
    EXPECT_EQ(info.m_model, 0);
    EXPECT_EQ(info.m_stepping, 0);
    EXPECT_EQ(info.m_features, 0u);
    EXPECT_STREQ(info.m_vendor, "");
    EXPECT_EQ(info.m_vendorCode, NSysInfo::vendorOther);
    EXPECT_EQ(info.m_speed, 0u);
}

TEST(NSysInfo, LogsProcessorSpeedAndSystem)
{
    ScriptedCounter counter;
    FakeSystemInfo system = Machine("GenuineIntel", 6, 5, kMmx | kTimeStamp | 1);
    ScriptRounds(system, [](int) { return uint64_t{233000}; });
    // The build number logged is 70000 - 65536 = 4464, and the release from the hyphen on is
    // dropped. The percent sign shows that the text is not used as a format.
    system.uname = {"Linux", "6.1.70000-13-amd64", "#1 SMP 100% Debian"};
    NSysInfo info(true, system);
    LogCapture log;
    info.Log();
    EXPECT_EQ(log.Text(), "NORVO: Intel Pentium II processor \n"
                          "NORVO: Vendor ID \"GenuineIntel\", Family 6, Model 5, Stepping 3, Features 00800011\n"
                          "NORVO: CPU speed: 233MHz\n"
                          // The build number is cut to 16 bits.
                          "NORVO: Linux 6.1.4464 #1 SMP 100% Debian\n");
}

TEST(NSysInfo, AnUnreadableReleaseGivesZeros)
{
    FakeSystemInfo system = Machine("GenuineIntel", 6, 5, 0);
    system.uname = {"", "", ""};
    NSysInfo info(false, system);
    EXPECT_EQ(info.m_majorVersion, 0);
    EXPECT_EQ(info.m_minorVersion, 0);
    EXPECT_EQ(info.m_buildNumber, 0u);
}

TEST(NSysMeasureCpuSpeed, StopsWhenThreeRoundsAgree)
{
    ScriptedCounter counter;
    FakeSystemInfo system = Machine("GenuineIntel", 6, 5, kTimeStamp);
    // 120, 100, 101, 100 MHz: rounds two to four agree within 1.
    const uint64_t rounds[] = {120000, 100000, 101000, 100400, 300000};
    ScriptRounds(system, [&rounds](int round) { return rounds[round]; });
    NSysCpuSpeed speed;
    NSysMeasureCpuSpeed(speed, system);
    // All four rounds count, the stray first one too: 421400 / 4000 = 105.35, which stays 105. The
    // fifth entry would raise the result if a further round ran.
    EXPECT_EQ(speed, (NSysCpuSpeed{421400, 4000, 105, 105}));
}

TEST(NSysMeasureCpuSpeed, RoundsUpFromFiftySixHundredths)
{
    ScriptedCounter counter;
    // Three equal rounds give 301680 / 3000 = 100.56, rounded up to 101, while 100.55 stays at
    // 100.
    for (const auto& [cycles, rounded] : {std::pair{100560u, 101u}, std::pair{100550u, 100u}}) {
        FakeSystemInfo system = Machine("GenuineIntel", 6, 5, kTimeStamp);
        // The init-capture is needed because a structured binding cannot be captured by name
        // before C++20.
        ScriptRounds(system, [cycles = cycles](int) { return uint64_t{cycles}; });
        NSysCpuSpeed speed;
        NSysMeasureCpuSpeed(speed, system);
        EXPECT_EQ(speed, (NSysCpuSpeed{3 * cycles, 3000, 100, rounded}));
    }
}

TEST(NSysMeasureCpuSpeed, GivesUpAfterTwentyRounds)
{
    ScriptedCounter counter;
    FakeSystemInfo system = Machine("GenuineIntel", 6, 5, kTimeStamp);
    // Each round is 10 MHz faster than the last, so no three agree. The twenty rounds sum to
    // 3900000 cycles over 20000 ticks, which is 195.
    ScriptRounds(system, [](int round) { return uint64_t(100000 + 10000 * round); });
    NSysCpuSpeed speed;
    NSysMeasureCpuSpeed(speed, system);
    EXPECT_EQ(speed, (NSysCpuSpeed{3900000, 20000, 195, 195}));
}

TEST(NSysMeasureCpuSpeed, AFamilyWithBitFifteenGivesZero)
{
    FakeSystemInfo system;
    system.SetVendor("GenuineIntel", 0);
    NSysCpuSpeed speed;
    // A stale value, to show that the whole result is reset to zero.
    speed.mhz = 7;
    NSysMeasureCpuSpeed(speed, system);
    EXPECT_EQ(speed, NSysCpuSpeed{});
}

TEST(NSysBitScanSpeed, UsesTheCyclesOfTheFamily)
{
    struct Case {
        uint16_t family;
        uint32_t microseconds;
        uint32_t mhz;
    };
    // Time multiplied by speed is the family's cycle count: 38 * 4000 and 76 * 2000 both give
    // 152000 for families 6 and 11. Families 2, 12 and 0xFFFF give 0, and so does a time of 0,
    // which must not become a divisor.
    const Case cases[] = {
        {3, 10, 46000}, {4, 100, 1880}, {5, 43, 4000},   {6, 38, 4000}, {11, 76, 2000},
        {2, 10, 0},     {12, 10, 0},    {0xFFFF, 10, 0}, {6, 0, 0},
    };
    for (const Case& c : cases) {
        const NSysCpuSpeed speed = NSysBitScanSpeed(c.family, c.microseconds);
        EXPECT_EQ(speed.mhz, c.mhz) << c.family << " " << c.microseconds;
        EXPECT_EQ(speed.mhzRounded, c.mhz) << c.family;
    }
}
