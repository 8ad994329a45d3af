/*
 * Collects processor and operating system details once, in the constructor, and prints them
 * through Log. CPUID results come first, because the vendor code, the MMX flag and the processor
 * name are derived from them; the speed and the system release follow. The name is put together
 * from pieces that each end in a space, so they join without separators.
 */
#include "Sys/NSysInfo.h"

#include <charconv>
#include <cstring>

#include "Sys/NSysLog.h"

namespace {

constexpr uint32_t kMmxFeature = 1u << 23;

struct Vendor {
    const char* id;
    int32_t code;
    const char* prefix;
};

constexpr Vendor kVendors[] = {
    {"GenuineIntel", NSysInfo::vendorIntel, "Intel "},
    {"AuthenticAMD", NSysInfo::vendorAmd, "AMD "},
    {"CyrixInstead", NSysInfo::vendorCyrix, "Cyrix "},
};

const char* VendorPrefix(int32_t code)
{
    for (const Vendor& vendor : kVendors)
        if (vendor.code == code)
            return vendor.prefix;
    return "Unknown ";
}

const char* AmdFamily5Name(uint8_t model)
{
    if (model < 6)
        return "K5 ";
    if (model < 8)
        return "K6 ";
    if (model == 8)
        return "K6 3D ";
    return "K6-2 with 3DNow! ";
}

// The leading numbers of a release such as "6.1.0-13-amd64"; missing ones are 0.
void ParseRelease(const char* release, uint32_t (&numbers)[3])
{
    const char* at = release;
    const char* end = release + std::strlen(release);
    // Zeroed first because the parsing loop may return early: "5.10" gives 5, 10, 0.
    for (uint32_t& number : numbers)
        number = 0;
    for (uint32_t& number : numbers) {
        // from_chars leaves the number unchanged when no digits are found, so it stays 0.
        // "6.1.0-13-amd64" gives 6, 1, 0 and never reaches the 13.
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc{})
            return;
        at = next;
        if (at == end || *at != '.')
            return;
        ++at;
    }
}

}  // namespace

NSysInfo::NSysInfo(bool detectDirectX, PlatSystemInfo& system)
{
    m_hasCpuid = NSysHasCpuid(system);
    NSysCpuid(m_family, m_stepping, m_model, m_features, m_vendor, system);
    m_mmx = (m_features & kMmxFeature) != 0;
    // Without CPUID there is no vendor or family to build a name from, so a fixed one is used.
    if (m_hasCpuid) {
        m_vendorCode = VendorCodeOf(m_vendor);
        m_name = ProcessorName(m_vendorCode, m_family, m_model, m_mmx);
    } else {
        m_name = "Unknown processor ";
    }

    NSysCpuSpeed speed;
    NSysMeasureCpuSpeed(speed, system);
    m_speed = speed.mhzRounded;

    const PlatUname names = system.Uname();
    uint32_t release[3];
    ParseRelease(names.release.c_str(), release);
    m_majorVersion = static_cast<int32_t>(release[0]);
    m_minorVersion = static_cast<int32_t>(release[1]);
    // Only the low 16 bits are kept, so a third number of 70000 would be stored as 4464.
    m_buildNumber = release[2] & 0xFFFF;
    m_systemName = names.sysname.c_str();
    m_systemVersion = names.version.c_str();

    m_directXVersion = detectDirectX ? GetDirectXVersion() : 0;
}

int32_t NSysInfo::GetDirectXVersion()
{
    return 0;
}

void NSysInfo::Log() const
{
    NSysLog("NORVO: %s\n", static_cast<const char*>(m_name));
    if (m_hasCpuid)
        NSysLog("NORVO: Vendor ID \"%s\", Family %u, Model %u, Stepping %u, Features %08X\n", m_vendor,
                unsigned{m_family}, unsigned{m_model}, unsigned{m_stepping}, m_features);
    NSysLog("NORVO: CPU speed: %luMHz\n", static_cast<unsigned long>(m_speed));
    NSysLog("NORVO: %s %u.%u.%u %s\n", static_cast<const char*>(m_systemName), static_cast<unsigned>(m_majorVersion),
            static_cast<unsigned>(m_minorVersion), m_buildNumber, static_cast<const char*>(m_systemVersion));
    // The high byte is the major and the low byte the minor version, in hex: 0x0801 prints as 8.1.
    // Nothing is printed for 0.
    if (m_directXVersion != 0)
        NSysLog("NORVO: DirectX version %x.%x\n", static_cast<unsigned>(m_directXVersion >> 8),
                static_cast<unsigned>(m_directXVersion & 0xFF));
}

int32_t NSysInfo::VendorCodeOf(const char* vendor)
{
    // The whole id must match, case included; any other string gives vendorOther.
    for (const Vendor& known : kVendors)
        if (std::strcmp(vendor, known.id) == 0)
            return known.code;
    return vendorOther;
}

NSysString NSysInfo::ProcessorName(int32_t vendorCode, uint16_t family, uint8_t model, bool mmx)
{
    // Families above 6 are named by number alone, whatever the vendor.
    if (family > 6) {
        NSysString name;
        name.Format("Unknown processor (%u) ", unsigned{family});
        return name;
    }
    NSysString name = VendorPrefix(vendorCode);
    // A family below 4 matches no branch and gets just the vendor prefix.
    if (family == 4) {
        name += vendorCode == vendorCyrix ? "5x86 " : "486 ";
    } else if (family == 5) {
        // AMD family 5 also shows its model: model 8 with MMX gives "AMD K6 3D (model 8) MMX
        // processor ".
        if (vendorCode == vendorAmd) {
            NSysString modelText;
            modelText.Format("(model %u) ", unsigned{model});
            name += AmdFamily5Name(model);
            name += modelText;
        } else {
            name += vendorCode == vendorCyrix ? "6x86 " : "Pentium ";
        }
        if (mmx)
            name += "MMX ";
        name += "processor ";
    } else if (family == 6) {
        // Within Intel family 6 the MMX flag alone decides between the two names.
        if (vendorCode == vendorIntel)
            name += mmx ? "Pentium II " : "Pentium Pro ";
        name += "processor ";
    }
    return name;
}
