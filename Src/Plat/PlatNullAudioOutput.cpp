/*
 * Stands in for a device by letting the caller pull frames from the source that Open stored,
 * without owning that source.
 */
#include "Plat/PlatNullAudioOutput.h"

#include <cstring>

bool PlatNullAudioOutput::Open(const PlatAudioFormat& format, int32_t, PlatAudioSource* source)
{
    m_format = format;
    m_source = source;
    m_paused = false;
    return true;
}

void PlatNullAudioOutput::Close()
{
    m_source = nullptr;
}

std::string PlatNullAudioOutput::Name() const
{
    return m_source ? "null" : "";
}

std::span<const uint8_t> PlatNullAudioOutput::Render(int32_t frames)
{
    // Zero is silence for signed samples; unsigned 8-bit ones rest at 0x80, hence the separate
    // fill below.
    m_buffer.assign(static_cast<size_t>(frames) * m_format.BytesPerFrame(), 0);
    if (m_source && !m_paused)
        m_source->Fill(m_buffer.data(), m_buffer.size());
    else if (m_format.bits == 8)
        std::memset(m_buffer.data(), 0x80, m_buffer.size());
    return m_buffer;
}
