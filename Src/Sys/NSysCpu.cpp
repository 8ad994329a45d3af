/*
 * Identifies the processor through CPUID and estimates its clock speed. NSysMeasureCpuSpeed calls
 * NSysCpuid first: with a time-stamp counter it compares that counter with the performance counter
 * over several rounds, otherwise it times bit scans and turns the shortest time into MHz by
 * family. Both ways divide cycles by microseconds in FromTotals.
 */
#include "Sys/NSysCpu.h"

#include <cstring>

#include "Plat/PlatClock.h"

namespace {

constexpr uint32_t kTimeStampFeature = 1u << 4;
// Has bit 15 set, which no family read from leaf 1 can have, as that field is only four bits wide.
constexpr uint16_t kNoLeafOneFamily = 0xFFFF;
constexpr int kMaxRounds = 20;
constexpr uint64_t kLeadTicks = 50;
constexpr uint64_t kRoundTicks = 1000;
constexpr int kBitScans = 4000;
constexpr int kBitScanTimings = 10;

// Cycles of the whole count, and the quotient rounded up from 0.56.
NSysCpuSpeed FromTotals(uint64_t cycles, uint64_t microseconds)
{
    NSysCpuSpeed result;
    if (microseconds == 0)
        return result;
    result.cycles = static_cast<uint32_t>(cycles);
    result.microseconds = static_cast<uint32_t>(microseconds);
    result.mhz = static_cast<uint32_t>(cycles / microseconds);
    // The first two decimals of the quotient, truncated. 23995600 cycles in 10000 microseconds
    // give 2399 and a remainder of 5600, so 56 hundredths, and mhzRounded becomes 2400.
    const uint64_t hundredths = cycles % microseconds * 100 / microseconds;
    result.mhzRounded = result.mhz + (hundredths >= 56 ? 1 : 0);
    return result;
}

// Reads the time-stamp counter on each pass until the performance counter
// has moved `ticks` from `from`; returns that counter reading.
uint64_t WaitTicks(PlatSystemInfo& system, uint64_t from, uint64_t ticks, uint64_t& lastStamp)
{
    uint64_t now;
    do {
        // Read just before the counter on each pass, so the last stamp belongs to the reading that
        // is returned.
        lastStamp = system.ReadTimeStamp();
        now = PlatClock::PerformanceCounter();
    } while (now - from < ticks);
    return now;
}

bool LastThreeAgree(const uint64_t* mhz, int count)
{
    const uint64_t a = mhz[count - 3], b = mhz[count - 2], c = mhz[count - 1];
    const int64_t sum = static_cast<int64_t>(a + b + c);
    for (uint64_t value : {a, b, c}) {
        // Compares each value with the mean without dividing: a difference within 3 here means
        // within 1 MHz. 2399, 2400 and 2401 sum to 7200 and give -3, 0 and 3, which agree; 2400,
        // 2400 and 2402 give 4 for the last and do not.
        const int64_t difference = static_cast<int64_t>(3 * value) - sum;
        if (difference > 3 || difference < -3)
            return false;
    }
    return true;
}

NSysCpuSpeed MeasureByTimeStamp(PlatSystemInfo& system)
{
    // The counter's ticks in microseconds, as the divisor frequency / 10.
    constexpr uint64_t kFrequencyTenth = PlatClock::kPerformanceFrequency / 10;
    static_assert(kFrequencyTenth != 0);
    uint64_t totalCycles = 0, totalMicroseconds = 0;
    uint64_t mhz[kMaxRounds];
    for (int round = 0; round < kMaxRounds;) {
        uint64_t t0 = 0, t1 = 0;
        const uint64_t start = PlatClock::PerformanceCounter();
        // The short lead lets both ends of the timed span come from the same loop, so the delay
        // between stamp and counter reading is about equal at each and largely cancels out.
        const uint64_t lead = WaitTicks(system, start, kLeadTicks, t0);
        const uint64_t end = WaitTicks(system, lead, kRoundTicks, t1);
        const uint64_t microseconds = (end - lead) * 100000 / kFrequencyTenth;
        const uint64_t cycles = t1 - t0;
        // Adding half the divisor rounds to the nearest MHz.
        mhz[round++] = microseconds ? (cycles + microseconds / 2) / microseconds : 0;
        totalCycles += cycles;
        totalMicroseconds += microseconds;
        if (round >= 3 && LastThreeAgree(mhz, round))
            break;
    }
    return FromTotals(totalCycles, totalMicroseconds);
}

// Microseconds of one run of kBitScans scans of the highest bit.
uint32_t TimeBitScans()
{
    // Being volatile, the word is loaded on each pass, so the scan cannot be computed in advance
    // or moved out of the loop.
    volatile uint32_t word = 0x80000000u;
    volatile uint32_t sink = 0;
    const uint64_t start = PlatClock::PerformanceCounter();
    for (int i = 0; i < kBitScans; ++i)
        sink = static_cast<uint32_t>(__builtin_ctz(word));
    (void)sink;
    return static_cast<uint32_t>(PlatClock::PerformanceCounter() - start);
}

}  // namespace

bool NSysHasCpuid(PlatSystemInfo& system)
{
    return system.HasCpuid();
}

void NSysCpuid(uint16_t& family, uint8_t& stepping, uint8_t& model, uint32_t& features, NSysVendorText& vendor,
               PlatSystemInfo& system)
{
    family = 0;
    stepping = 0;
    model = 0;
    features = 0;
    std::memset(vendor, 0, sizeof vendor);
    if (!NSysHasCpuid(system))
        return;
    const PlatCpuidLeaf leaf0 = system.Cpuid(0);
    // The three copies fill bytes 0 to 11; byte 12 stays zero from the memset and ends the text.
    std::memcpy(vendor, &leaf0.ebx, 4);
    std::memcpy(vendor + 4, &leaf0.edx, 4);
    std::memcpy(vendor + 8, &leaf0.ecx, 4);
    if (leaf0.eax < 1) {
        family = kNoLeafOneFamily;
        return;
    }
    const PlatCpuidLeaf leaf1 = system.Cpuid(1);
    family = static_cast<uint16_t>(leaf1.eax >> 8 & 0xF);
    model = static_cast<uint8_t>(leaf1.eax >> 4 & 0xF);
    stepping = static_cast<uint8_t>(leaf1.eax & 0xF);
    features = leaf1.edx;
}

void NSysMeasureCpuSpeed(NSysCpuSpeed& result, PlatSystemInfo& system)
{
    result = NSysCpuSpeed{};
    uint16_t family;
    uint8_t stepping, model;
    uint32_t features;
    NSysVendorText vendor;
    NSysCpuid(family, stepping, model, features, vendor, system);
    if ((family & 0x8000) != 0)
        return;
    if ((features & kTimeStampFeature) != 0) {
        result = MeasureByTimeStamp(system);
        return;
    }
    // Also the way out without CPUID, where family and features are both 0.
    if (family < 3)
        return;
    // Interruptions can only lengthen a run, so the shortest one is nearest to the true time.
    uint32_t shortest = TimeBitScans();
    for (int i = 1; i < kBitScanTimings; ++i) {
        const uint32_t time = TimeBitScans();
        shortest = time < shortest ? time : shortest;
    }
    result = NSysBitScanSpeed(family, shortest);
}

NSysCpuSpeed NSysBitScanSpeed(uint16_t family, uint32_t shortestMicroseconds)
{
    uint32_t cyclesPerScan;
    if (family == 3)
        cyclesPerScan = 115;
    else if (family == 4)
        cyclesPerScan = 47;
    else if (family == 5)
        cyclesPerScan = 43;
    else if (family >= 6 && family <= 11)
        cyclesPerScan = 38;
    else
        return NSysCpuSpeed{};
    // For family 5 and 1720 microseconds, 4000 * 43 is 172000 cycles, which gives 100 MHz. A time
    // of zero comes back as all zero.
    NSysCpuSpeed result = FromTotals(uint64_t{kBitScans} * cyclesPerScan, shortestMicroseconds);
    // The estimate is truncated, not rounded.
    result.mhzRounded = result.mhz;
    return result;
}
