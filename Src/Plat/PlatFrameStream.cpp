/*
 * Buffers incoming bytes and cuts them into frames: Append adds at the end, while Next copies out
 * one body and moves m_start past it, so callers loop on Next until it stops returning Frame.
 */
#include "Plat/PlatFrameStream.h"

#include "Plat/PlatLittleEndian.h"
#include "Plat/PlatTransportFrame.h"

void PlatFrameStream::Append(std::span<const uint8_t> bytes)
{
    if (m_malformed)
        return;
    // Drop what was consumed before growing, so the buffer stays near one frame.
    if (m_start > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

PlatFrameStream::Status PlatFrameStream::Next(std::vector<uint8_t>& body)
{
    if (m_malformed)
        return Status::Malformed;
    const size_t available = m_buffer.size() - m_start;
    if (available < PlatTransportFrame::kLengthField)
        return Status::NeedMore;
    // The length counts the body alone: a value of 5 needs kLengthField + 5 buffered bytes.
    const uint32_t length = PlatLittleEndian::LoadU32(m_buffer.data() + m_start);
    if (length == 0 || length > PlatTransportFrame::kMaxBody) {
        m_malformed = true;
        m_buffer.clear();
        m_start = 0;
        return Status::Malformed;
    }
    // Cannot wrap, since available was checked against kLengthField above. Nothing is consumed
    // here, so the next call reads the same length again.
    if (available - PlatTransportFrame::kLengthField < length)
        return Status::NeedMore;
    const auto first = m_buffer.begin() + static_cast<ptrdiff_t>(m_start + PlatTransportFrame::kLengthField);
    body.assign(first, first + length);
    m_start += PlatTransportFrame::kLengthField + length;
    return Status::Frame;
}
