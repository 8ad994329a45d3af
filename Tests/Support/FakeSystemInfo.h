#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Plat/PlatSystemInfo.h"

// A machine described by the test: its CPUID leaves, time-stamp counter and
// system names.
class FakeSystemInfo : public PlatSystemInfo {
public:
    bool hasCpuid = true;
    // Leaf n at index n; leaf 0's eax names the highest leaf answered.
    std::vector<PlatCpuidLeaf> leaves;
    // Each reading of the time-stamp counter; by default a counter that
    // starts at 0 and steps by 1000.
    std::function<uint64_t()> timeStamp;
    PlatUname uname{"Linux", "6.1.0-13-amd64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.55-1"};

    FakeSystemInfo();

    // Leaf 0 with `vendor` (12 characters) and `highestLeaf`.
    void SetVendor(std::string_view vendor, uint32_t highestLeaf);
    // Leaf 1 with the family, model and stepping fields and the feature bits.
    void SetSignature(uint32_t family, uint32_t model, uint32_t stepping, uint32_t features);

    bool HasCpuid() override { return hasCpuid; }
    PlatCpuidLeaf Cpuid(uint32_t leaf) override;
    uint64_t ReadTimeStamp() override { return timeStamp(); }
    PlatUname Uname() override { return uname; }
};
