#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The fuzzer's bytes as a run of packets: each a direction byte, a 16-bit
// little-endian size and that many bytes (cut short at the input's end).
struct FuzzPacket {
    uint8_t direction;
    std::span<const uint8_t> bytes;
};

inline std::vector<FuzzPacket> FuzzPackets(const uint8_t* data, size_t size)
{
    std::vector<FuzzPacket> packets;
    for (size_t at = 0; at + 3 <= size;) {
        const uint8_t direction = data[at];
        const size_t length = data[at + 1] | size_t(data[at + 2]) << 8;
        at += 3;
        const size_t taken = length < size - at ? length : size - at;
        packets.push_back({direction, std::span(data + at, taken)});
        at += taken;
    }
    return packets;
}

// A packet run as the fuzzer reads it, for the seeds.
inline void AppendFuzzPacket(std::vector<uint8_t>& out, uint8_t direction, std::span<const uint8_t> bytes)
{
    out.push_back(direction);
    out.push_back(uint8_t(bytes.size()));
    out.push_back(uint8_t(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}
