#pragma once

#include <cstdint>

#include "Plat/PlatWavInfo.h"

// The stream sample type: bit 1 stereo; the rest 5 IMA ADPCM, 1 16-bit, 0 8-bit.
struct PlatStreamFormat {
    static constexpr int32_t kStereo = 2;
    static constexpr int32_t kAdpcm = 5;
    static constexpr int32_t k16Bit = 1;

    int32_t type = k16Bit;
    int32_t rate = 22050;
    // Bytes of one ADPCM block; unused for PCM.
    int32_t adpcmBlockSize = 0;
    // Bytes of source data in the whole stream.
    uint32_t length = 0;

    int32_t Channels() const noexcept { return type & kStereo ? 2 : 1; }
    bool IsAdpcm() const noexcept { return (type & ~kStereo) == kAdpcm; }
    int32_t Bits() const noexcept { return IsAdpcm() ? 4 : (type & k16Bit ? 16 : 8); }
    // Bytes of one decoded frame.
    int32_t PcmFrameBytes() const noexcept { return (IsAdpcm() || Bits() == 16 ? 2 : 1) * Channels(); }

    // The stream of a WAV file's data.
    static PlatStreamFormat Of(const PlatWavInfo& info) noexcept;
};
