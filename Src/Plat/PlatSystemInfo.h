#pragma once

#include <cstdint>
#include <string>

struct PlatCpuidLeaf {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
    bool operator==(const PlatCpuidLeaf&) const = default;
};

struct PlatUname {
    std::string sysname;
    std::string release;
    std::string version;
};

// The machine's processor identification, time-stamp counter and operating
// system name. Host() reads the real machine; tests derive a fake that feeds
// chosen data.
class PlatSystemInfo {
public:
    virtual ~PlatSystemInfo() = default;

    virtual bool HasCpuid() = 0;
    // Zeros for a leaf above the highest the processor reports.
    virtual PlatCpuidLeaf Cpuid(uint32_t leaf) = 0;
    virtual uint64_t ReadTimeStamp() = 0;
    // Empty texts when the system does not answer.
    virtual PlatUname Uname() = 0;

    static PlatSystemInfo& Host();
};
