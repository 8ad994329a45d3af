#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One-shot zlib streams (RFC 1950), for data stored compressed in packs.
class PlatZlib {
public:
    PlatZlib() = delete;

    // Inflates packed into exactly unpackedSize bytes; nothing when the stream
    // is damaged, cut, or inflates to any other length.
    static std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> packed, uint32_t unpackedSize);
    // The zlib stream of data at the best compression.
    static std::vector<uint8_t> Deflate(std::span<const uint8_t> data);
};
