#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The bytes written to a connection and not yet sent. What has gone out is
// let go once it is as much as what still waits, so a peer that reads just a
// little slower than it is written to cannot make it keep all it was sent.
class PlatSendBuffer {
public:
    void Append(std::span<const uint8_t> bytes);
    std::span<const uint8_t> Unsent() const noexcept { return std::span(m_bytes).subspan(m_sent); }
    void Sent(size_t count);
    size_t Pending() const noexcept { return m_bytes.size() - m_sent; }
    // The bytes held, sent or not.
    size_t Held() const noexcept { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_sent = 0;
};
