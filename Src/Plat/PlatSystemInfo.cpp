/*
 * Answers processor and system queries from the real machine, through compiler intrinsics and
 * uname, behind one stateless object that Host() hands out.
 */
#include "Plat/PlatSystemInfo.h"

#include <cpuid.h>
#include <sys/utsname.h>
#include <x86intrin.h>

namespace {

class HostSystemInfo final : public PlatSystemInfo {
public:
    // __get_cpuid_max returns 0 when the processor lacks the instruction.
    bool HasCpuid() override { return __get_cpuid_max(0, nullptr) != 0; }

    PlatCpuidLeaf Cpuid(uint32_t leaf) override
    {
        PlatCpuidLeaf result;
        // __get_cpuid refuses a leaf above the highest basic leaf.
        if (__get_cpuid(leaf, &result.eax, &result.ebx, &result.ecx, &result.edx) == 0)
            return PlatCpuidLeaf{};
        return result;
    }

    uint64_t ReadTimeStamp() override { return __rdtsc(); }

    PlatUname Uname() override
    {
        utsname names;
        // After a failure names holds nothing usable, so it is not read.
        if (uname(&names) != 0)
            return PlatUname{};
        return PlatUname{names.sysname, names.release, names.version};
    }
};

}  // namespace

PlatSystemInfo& PlatSystemInfo::Host()
{
    // Built on the first call, then shared by later callers.
    static HostSystemInfo host;
    return host;
}
