/*
 * Holds FakeSystemInfo to the behaviour of the real machine by running the same checks on both,
 * after checking the values set on the fake alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Plat/PlatSystemInfo.h"
#include "Support/FakeSystemInfo.h"

namespace {

std::string Vendor(PlatSystemInfo& info)
{
    const PlatCpuidLeaf leaf = info.Cpuid(0);
    // CPUID leaf 0 spells the vendor in ebx, edx, ecx order; the thirteenth byte stays 0 and ends
    // the string.
    char text[13] = {};
    std::memcpy(text, &leaf.ebx, 4);
    std::memcpy(text + 4, &leaf.edx, 4);
    std::memcpy(text + 8, &leaf.ecx, 4);
    return text;
}

}  // namespace

// The host and the fake keep one contract, so code tested on the fake runs
// alike on the machine.
TEST(PlatSystemInfo, HostAndFakeAnswerAlike)
{
    FakeSystemInfo fake;
    fake.SetVendor("AuthenticAMD", 1);
    fake.SetSignature(5, 8, 12, 1u << 23 | 1u << 4);
    EXPECT_EQ(Vendor(fake), "AuthenticAMD");
    // Family 5, model 8, stepping 12 pack into four bits each: 0x500 + 0x80 + 0xC.
    EXPECT_EQ(fake.Cpuid(1).eax, 0x58Cu);
    EXPECT_EQ(fake.Cpuid(1).edx, 0x800010u);

    PlatSystemInfo* backEnds[] = {&PlatSystemInfo::Host(), &fake};
    for (PlatSystemInfo* info : backEnds) {
        ASSERT_TRUE(info->HasCpuid());
        const uint32_t highest = info->Cpuid(0).eax;
        EXPECT_GE(highest, 1u);
        EXPECT_EQ(Vendor(*info).size(), 12u);
        // A leaf past the highest must read as all zeros.
        EXPECT_EQ(info->Cpuid(highest + 1), PlatCpuidLeaf{});
        const uint64_t first = info->ReadTimeStamp();
        EXPECT_GT(info->ReadTimeStamp(), first);
        const PlatUname names = info->Uname();
        EXPECT_EQ(names.sysname, "Linux");
        EXPECT_FALSE(names.release.empty());
        EXPECT_FALSE(names.version.empty());
    }
}
