#pragma once

#include <cstdint>

#include "Plat/PlatSystemInfo.h"
#include "Sys/NSysCpu.h"
#include "Sys/NSysString.h"

// The machine the program runs on, built once at start-up and written to the
// log so that every log begins with it.
class NSysInfo {
public:
    enum VendorCode : int32_t { vendorIntel = 0, vendorAmd = 1, vendorCyrix = 2, vendorOther = 4 };

    // Reads the processor and the system through `system`. The DirectX
    // version is asked for only with detectDirectX.
    explicit NSysInfo(bool detectDirectX, PlatSystemInfo& system = PlatSystemInfo::Host());

    // There is no DirectX here: always 0 (unknown), so the log has no
    // DirectX line.
    int32_t GetDirectXVersion();

    // Writes the record as "NORVO: " lines.
    void Log() const;

    bool m_hasCpuid = false;
    // 0xFFFF when CPUID has no leaf 1.
    uint16_t m_family = 0;
    uint8_t m_stepping = 0;
    uint8_t m_model = 0;
    // CPUID leaf 1 EDX: bit 23 MMX, bit 4 time-stamp counter.
    uint32_t m_features = 0;
    NSysVendorText m_vendor = {};
    int32_t m_vendorCode = vendorOther;
    bool m_mmx = false;
    NSysString m_name;
    // Rounded MHz; 0 when unmeasured.
    uint32_t m_speed = 0;
    // 1 for a system of the NT kind rather than Windows 95/98; every host
    // here counts as one.
    int32_t m_nt = 1;
    int32_t m_majorVersion = 0;
    int32_t m_minorVersion = 0;
    // The third number of the release, cut to 16 bits.
    uint32_t m_buildNumber = 0;
    NSysString m_systemName;
    NSysString m_systemVersion;
    // major << 8 | minor; 0 when unknown.
    int32_t m_directXVersion = 0;

    // The processor's name from its vendor and signature, with a trailing
    // blank ("Intel Pentium II processor ").
    static NSysString ProcessorName(int32_t vendorCode, uint16_t family, uint8_t model, bool mmx);
    static int32_t VendorCodeOf(const char* vendor);
};
