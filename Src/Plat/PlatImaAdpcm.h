#pragma once

#include <cstdint>
#include <span>

// The IMA ADPCM block decoder of 4-bit WAV files: each channel's block starts
// with its first sample and step index, followed by 4-byte groups of eight
// samples per channel in turn. The encoder serves our own writers.
class PlatImaAdpcm {
public:
    // Frames a block of `bytes` bytes holds (a short last block holds fewer);
    // 0 when it is shorter than its headers.
    static int32_t FramesIn(int32_t bytes, int32_t channels) noexcept;
    // Decodes one block into interleaved 16-bit frames; out holds at least
    // FramesIn(block.size(), channels) * channels samples. Returns the frames.
    static int32_t DecodeBlock(std::span<const uint8_t> block, int32_t channels, int16_t* out) noexcept;
    // Encodes FramesIn(block.size(), channels) interleaved frames into one
    // block; `indexes` carries each channel's step index from block to block.
    static void EncodeBlock(const int16_t* frames, int32_t channels, std::span<uint8_t> block,
                            int32_t indexes[2]) noexcept;
};
