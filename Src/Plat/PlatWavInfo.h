#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What a WAV header says about its sound, read from the first bytes of the
// file (at most kHeadSize). Only what the mixer plays is accepted: PCM of 8
// or 16 bits, or 4-bit IMA ADPCM, 1-2 channels, 1000-96000 Hz, with the data
// chunk starting inside those bytes.
struct PlatWavInfo {
    static constexpr uint32_t kHeadSize = 4096;
    static constexpr uint16_t kTagPcm = 1;
    static constexpr uint16_t kTagImaAdpcm = 0x11;

    uint16_t tag = kTagPcm;
    int32_t channels = 1;
    int32_t rate = 22050;
    // 8, 16, or 4 for IMA ADPCM.
    int32_t bits = 16;
    // Bytes of one PCM frame, or of one ADPCM block.
    int32_t blockAlign = 2;
    // Frames an ADPCM block decodes to; 1 for PCM.
    int32_t samplesPerBlock = 1;
    // Offset of the data from the file start, and its length as the header
    // states it (the file may hold less).
    uint32_t dataOffset = 0;
    uint32_t dataLength = 0;

    bool IsAdpcm() const noexcept { return tag == kTagImaAdpcm; }
    // Bytes of one decoded 16- or 8-bit frame.
    int32_t PcmFrameBytes() const noexcept { return (IsAdpcm() ? 2 : bits / 8) * channels; }

    // Null when the bytes are no WAV header of that kind.
    static std::optional<PlatWavInfo> Read(std::span<const uint8_t> head);
};
