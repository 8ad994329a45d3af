/*
 * Filters and logs open attempts in front of the null output, which does the actual work for
 * accepted formats.
 */
#include "Support/FakeAudioOutput.h"

#include <algorithm>

bool FakeAudioOutput::Open(const PlatAudioFormat& format, int32_t preference, PlatAudioSource* source)
{
    // Logged before the check, so refused attempts show too: 22050 Hz, 16 bits, preference 1 gives
    // "22050 16 p1".
    attempts.push_back(std::to_string(format.rate) + " " + std::to_string(format.bits) + " p" +
                       std::to_string(preference));
    bool accepted = std::any_of(m_accepted.begin(), m_accepted.end(),
                                [&](const Accepted& a) { return a.rate == format.rate && a.bits == format.bits; });
    if (!accepted)
        return false;
    m_preference = preference;
    return PlatNullAudioOutput::Open(format, preference, source);
}

std::string FakeAudioOutput::Name() const
{
    std::string name = PlatNullAudioOutput::Name();
    // An empty base name is passed on unchanged, even when emulation is asked for.
    if (!name.empty() && m_emulatedFirst && m_preference == 0)
        return "Wave Out Emulated Device";
    return name;
}

void FakeAudioOutput::Close()
{
    ++closes;
    PlatNullAudioOutput::Close();
}
