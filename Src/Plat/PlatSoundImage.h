#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// A whole sound decoded from a WAV image (PCM, IMA or MS ADPCM) and converted
// once to the mixer's rate and channel count as 16-bit frames. It remembers
// the source's rate and decoded frame size, by which positions are counted.
class PlatSoundImage {
public:
    // Null when SDL cannot decode the image, or it has more than 2 channels,
    // a rate outside 1000-96000 Hz or no data.
    static std::shared_ptr<const PlatSoundImage> Decode(std::span<const uint8_t> wav, int32_t rate, int32_t channels);

    const std::vector<int16_t>& Samples() const noexcept { return m_samples; }
    int64_t Frames() const noexcept { return static_cast<int64_t>(m_samples.size()) / m_channels; }
    int32_t SourceRate() const noexcept { return m_sourceRate; }
    // Bytes of one decoded source frame (8- or 16-bit PCM).
    int32_t SourceFrameBytes() const noexcept { return m_sourceFrameBytes; }
    int64_t SourceFrames() const noexcept { return m_sourceFrames; }

private:
    std::vector<int16_t> m_samples;
    int32_t m_channels = 1;
    int32_t m_sourceRate = 0;
    int32_t m_sourceFrameBytes = 0;
    int64_t m_sourceFrames = 0;
};
