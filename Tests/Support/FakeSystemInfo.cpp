/*
 * Builds CPUID leaves from readable values and answers queries from them, with a time-stamp
 * counter whose first readings are 1000 and 2000.
 */
#include "Support/FakeSystemInfo.h"

#include <cstring>

FakeSystemInfo::FakeSystemInfo() : timeStamp([counter = uint64_t{0}]() mutable { return counter += 1000; }) {}

void FakeSystemInfo::SetVendor(std::string_view vendor, uint32_t highestLeaf)
{
    if (leaves.size() < 1)
        leaves.resize(1);
    // A vendor text shorter than 12 characters is padded with zero bytes, a longer one cut.
    char text[12] = {};
    std::memcpy(text, vendor.data(), vendor.size() < 12 ? vendor.size() : 12);
    // The processor gives the vendor text in the order EBX, EDX, ECX.
    PlatCpuidLeaf& leaf = leaves[0];
    leaf.eax = highestLeaf;
    std::memcpy(&leaf.ebx, text, 4);
    std::memcpy(&leaf.edx, text + 4, 4);
    std::memcpy(&leaf.ecx, text + 8, 4);
}

void FakeSystemInfo::SetSignature(uint32_t family, uint32_t model, uint32_t stepping, uint32_t features)
{
    if (leaves.size() < 2)
        leaves.resize(2);
    // Each field keeps its low four bits: family 6, model 5, stepping 2 gives 0x652. Cpuid returns
    // this leaf only if SetVendor's highestLeaf is at least 1.
    leaves[1].eax = (family & 0xF) << 8 | (model & 0xF) << 4 | (stepping & 0xF);
    leaves[1].edx = features;
}

PlatCpuidLeaf FakeSystemInfo::Cpuid(uint32_t leaf)
{
    // Like the host: nothing above the highest leaf.
    if (leaves.empty() || leaf > leaves[0].eax || leaf >= leaves.size())
        return PlatCpuidLeaf{};
    return leaves[leaf];
}
