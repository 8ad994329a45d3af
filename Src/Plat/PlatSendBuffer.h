#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

// The bytes written to a connection and not yet sent. What has gone out is
// let go once it is as much as what still waits, so a peer that reads just a
// little slower than it is written to cannot make it keep all it was sent.
// Each write is charged to a sender (0: the writer itself), so that when too
// much waits the one who wrote most of it is known.
class PlatSendBuffer {
public:
    void Append(std::span<const uint8_t> bytes, uint32_t sender = 0);
    std::span<const uint8_t> Unsent() const noexcept { return std::span(m_bytes).subspan(m_sent); }
    void Sent(size_t count);
    size_t Pending() const noexcept { return m_bytes.size() - m_sent; }
    // The bytes held, sent or not.
    size_t Held() const noexcept { return m_bytes.size(); }
    // The sender of most of the unsent bytes; the writer itself on a tie.
    uint32_t Hog() const;
    // Takes back the sender's writes of which nothing has gone out yet.
    void Discard(uint32_t sender);

private:
    static constexpr size_t kMergedWrite = 4096;

    struct Write {
        uint32_t sender;
        size_t size;         // unsent bytes left of it
        bool begun = false;  // some of it has gone out
    };

    std::vector<uint8_t> m_bytes;
    size_t m_sent = 0;
    std::deque<Write> m_writes;  // the unsent ones, oldest first
};
