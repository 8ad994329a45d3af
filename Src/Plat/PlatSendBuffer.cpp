#include "Plat/PlatSendBuffer.h"

#include <algorithm>
#include <map>

void PlatSendBuffer::Append(std::span<const uint8_t> bytes, uint32_t sender)
{
    if (bytes.empty())
        return;
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    // Small writes of one sender in a row are kept as one, so that a flood
    // of tiny messages does not cost more to keep count of than to hold.
    Write* last = m_writes.empty() ? nullptr : &m_writes.back();
    if (last && last->sender == sender && !last->begun && last->size + bytes.size() <= kMergedWrite)
        last->size += bytes.size();
    else
        m_writes.push_back({sender, bytes.size()});
}

void PlatSendBuffer::Sent(size_t count)
{
    m_sent += count;
    for (size_t left = count; left;) {
        Write& w = m_writes.front();
        const size_t taken = std::min(left, w.size);
        w.size -= taken;
        w.begun = true;
        left -= taken;
        if (!w.size)
            m_writes.pop_front();
    }
    if (m_sent == m_bytes.size()) {
        m_bytes.clear();
        m_sent = 0;
    } else if (m_sent >= Pending()) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_sent));
        m_sent = 0;
    }
}

uint32_t PlatSendBuffer::Hog() const
{
    std::map<uint32_t, size_t> held{{0, 0}};
    for (const Write& w : m_writes)
        held[w.sender] += w.size;
    uint32_t hog = 0;
    for (const auto& [sender, size] : held)
        if (size > held[hog])
            hog = sender;
    return hog;
}

void PlatSendBuffer::Discard(uint32_t sender)
{
    // A write that has begun going out stays whole, so the peer gets no
    // broken one.
    std::vector<uint8_t> kept;
    kept.reserve(Pending());
    std::deque<Write> writes;
    auto at = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_sent);
    for (const Write& w : m_writes) {
        const auto end = at + static_cast<std::ptrdiff_t>(w.size);
        if (w.sender != sender || w.begun) {
            kept.insert(kept.end(), at, end);
            writes.push_back(w);
        }
        at = end;
    }
    m_bytes.swap(kept);
    m_sent = 0;
    m_writes.swap(writes);
}
