#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Cuts a byte stream into frame bodies by their length fields. A length of 0
// or over the frame cap makes the stream malformed for good: the peer that
// sent it is dropped, never waited for.
class PlatFrameStream {
public:
    enum class Status { Frame, NeedMore, Malformed };

    void Append(std::span<const uint8_t> bytes);
    // On Frame, body holds the next frame's body.
    Status Next(std::vector<uint8_t>& body);

private:
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    bool m_malformed = false;
};
