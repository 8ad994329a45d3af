#pragma once

#include <cstdint>

#include "Plat/PlatSystemInfo.h"

// The processor's identity as CPUID gives it. Each call reads the machine
// through `system`, so tests describe any processor with a fake.

// Vendor text: 12 characters and a terminator.
using NSysVendorText = char[13];

// Whether the processor answers CPUID.
bool NSysHasCpuid(PlatSystemInfo& system = PlatSystemInfo::Host());

// Leaf 0 gives the vendor (EBX, EDX, ECX) and the highest leaf; leaf 1 the
// family (bits 8-11), model (bits 4-7), stepping (bits 0-3) and features
// (EDX). Without leaf 1 the family is 0xFFFF and the rest 0; without CPUID
// every field is 0 and the vendor empty.
void NSysCpuid(uint16_t& family, uint8_t& stepping, uint8_t& model, uint32_t& features, NSysVendorText& vendor,
               PlatSystemInfo& system = PlatSystemInfo::Host());

// A clock-speed measurement: its totals and the MHz they give.
struct NSysCpuSpeed {
    uint32_t cycles = 0;
    uint32_t microseconds = 0;
    uint32_t mhz = 0;
    // Rounded up from a fraction of 0.56.
    uint32_t mhzRounded = 0;

    bool operator==(const NSysCpuSpeed&) const = default;
};

// Times the time-stamp counter against the performance counter (PlatClock)
// in rounds of 1000 counter ticks until three rounds agree within 1 MHz, 20
// rounds at most. A processor without a time-stamp counter is measured by
// timing bit scans instead; a family with bit 15 set (no leaf 1) gives all
// zero.
void NSysMeasureCpuSpeed(NSysCpuSpeed& result, PlatSystemInfo& system = PlatSystemInfo::Host());

// The bit-scan estimate for a processor without a time-stamp counter: 4000
// scans take a known number of cycles per family (3: 115, 4: 47, 5: 43,
// 6-11: 38), and the shortest of ten timings gives the MHz. Families below 3
// or above 11, and a zero timing, give all zero.
NSysCpuSpeed NSysBitScanSpeed(uint16_t family, uint32_t shortestMicroseconds);
