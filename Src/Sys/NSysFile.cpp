/*
 * Reads and writes a host file descriptor, with an optional read buffer in between. While
 * m_readIndex is not -1, the descriptor stands at the end of the buffered block, ahead of the
 * caller's position; at -1 the two agree. Read serves a request from the buffer when it fits and
 * otherwise goes to ReadBuffered, which refills the buffer or reads straight into the caller's
 * memory. Writes are not buffered. Code that acts at the descriptor's own offset must call
 * SyncDescriptor first, as Write, Duplicate and Flush do.
 */
#include "Sys/NSysFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Plat/PlatHostFile.h"
#include "Sys/NSysFileException.h"

namespace {

// Positions are 32-bit; one the caller cannot hold reads as -1.
int32_t ToPosition(int64_t position)
{
    return position < 0 || position > std::numeric_limits<int32_t>::max() ? -1 : int32_t(position);
}

unsigned HostOpenFlags(uint32_t flags)
{
    unsigned host = PlatHostFile::kRead;
    switch (flags & NSysFile::modeAccessMask) {
    case NSysFile::modeWrite:
        host = PlatHostFile::kWrite;
        break;
    case NSysFile::modeReadWrite:
        host = PlatHostFile::kReadWrite;
        break;
    default:  // read, and 3, which counts as read
        break;
    }
    // modeNoTruncate counts only together with modeCreate: 0x1001 opens for writing, creates and
    // truncates, while 0x3001 creates but keeps existing contents.
    if (flags & NSysFile::modeCreate) {
        host |= PlatHostFile::kCreate;
        if (!(flags & NSysFile::modeNoTruncate))
            host |= PlatHostFile::kTruncate;
    }
    return host;
}

}  // namespace

NSysFile::NSysFile() = default;

NSysFile::NSysFile(int32_t descriptor) : m_descriptor(descriptor) {}

// The destructor does not run when a constructor throws, but a failed Open leaves m_descriptor at
// -1, so no descriptor is lost.
NSysFile::NSysFile(const char* name, uint32_t flags)
{
    NSysFileException record;
    if (!Open(name, flags, &record))
        NSysFileException::Throw(record.m_cause, record.m_osError, record.m_fileName);
}

NSysFile::~NSysFile()
{
    if (m_descriptor != -1 && m_ownsDescriptor)
        PlatHostFile::Close(m_descriptor);
}

int32_t NSysFile::GetPosition()
{
    // The descriptor has already passed the buffered block. After 10 bytes read from the start of
    // a large file it stands at 4096, and the answer is 0 + 10.
    if (m_readIndex != -1)
        return ToPosition(m_bufferStart + m_readIndex);
    const PlatResult<int64_t> position = PlatHostFile::Seek(m_descriptor, 0, PlatHostFile::kCurrent);
    return position.Ok() ? ToPosition(position.value) : -1;
}

NSysString NSysFile::GetFileName()
{
    return m_fileName;
}

NSysString NSysFile::GetTitle()
{
    return NSysString();
}

NSysString NSysFile::GetFilePath()
{
    return NSysString();
}

bool NSysFile::Open(const char* name, uint32_t flags, NSysFileException* record)
{
    // Opening again lets go of the previous file first: an owned descriptor
    // is closed, a caller's one is left to the caller.
    if (!m_ownsDescriptor)
        m_descriptor = -1;
    // Must come before SetBufferSize: it sets m_readIndex to -1, so the sync there does not seek
    // on a descriptor that is already gone.
    ReleaseDescriptor();
    SetBufferSize(defaultBufferSize);
    m_fileName = name;

    const PlatResult<int> opened = PlatHostFile::Open(m_fileName, HostOpenFlags(flags));
    if (!opened.Ok()) {
        if (record != nullptr)
            record->SetFromErrno(opened.error, m_fileName);
        return false;
    }
    m_descriptor = opened.value;
    m_ownsDescriptor = true;
    return true;
}

NSysFile* NSysFile::Duplicate()
{
    if (m_descriptor == -1)
        return nullptr;
    // The copy shares the descriptor's offset: put it where this file reads.
    SyncDescriptor();
    const PlatResult<int> copy = PlatHostFile::Duplicate(m_descriptor);
    if (!copy.Ok())
        return nullptr;
    // This constructor sets neither buffer nor name, so the copy reads unbuffered until
    // SetBufferSize is called on it.
    NSysFile* file = new NSysFile(copy.value);
    // The copy's descriptor is new and nobody else knows it: it closes it.
    file->m_ownsDescriptor = true;
    return file;
}

int32_t NSysFile::Seek(int32_t offset, int32_t origin)
{
    int64_t target = offset;
    if (m_readIndex != -1) {
        // The host's current offset is the block's end, not the caller's position, so a relative
        // move is made absolute. With the block at 4096 and index 100, a move of -50 gives 4146,
        // which is index 50.
        if (origin == current) {
            target += m_bufferStart + m_readIndex;
            origin = begin;
        }
        // Inside the buffer, both ends included: no system call.
        if (origin == begin && target >= m_bufferStart && target <= m_bufferStart + m_validBytes) {
            m_readIndex = int32_t(target - m_bufferStart);
            return ToPosition(target);
        }
    }
    if (origin < begin || origin > end)
        return offset;
    const PlatResult<int64_t> moved = PlatHostFile::Seek(m_descriptor, target, origin);
    // A refused seek moves nothing, so the buffered data stays valid.
    if (!moved.Ok())
        return -1;
    m_readIndex = -1;
    return ToPosition(moved.value);
}

int32_t NSysFile::SetLength(int32_t length)
{
    if (length < 0)
        return -1;
    // Buffered bytes may lie past the new end, so the buffer is dropped before the cut; the
    // caller's position stays.
    SyncDescriptor();
    return PlatHostFile::Truncate(m_descriptor, length) == 0 ? 0 : -1;
}

int32_t NSysFile::GetLength()
{
    // Measures by seeking to the end and back. The trip empties the buffer, so the next read
    // fetches again; if the old position cannot be restored the answer is -1.
    const int32_t position = GetPosition();
    const int32_t length = Seek(0, end);
    if (Seek(position, begin) != position)
        return -1;
    return length;
}

uint32_t NSysFile::Read(void* buffer, uint32_t count)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    // Small items out of the buffer, the common case, as single values.
    if (m_readIndex != -1 && count != 0 && count <= uint32_t(m_validBytes - m_readIndex)) {
        const uint8_t* in = m_buffer.get() + m_readIndex;
        switch (count) {
        case 1:
            *out = *in;
            break;
        case 2:
            std::memcpy(out, in, 2);
            break;
        case 4:
            std::memcpy(out, in, 4);
            break;
        default:
            std::memcpy(out, in, count);
            break;
        }
        m_readIndex += int32_t(count);
        // A used-up buffer is marked at once: the descriptor is then exactly at the caller's
        // position, as -1 promises.
        if (m_readIndex == m_validBytes)
            m_readIndex = -1;
        return count;
    }
    if (count == 0)
        return 0;
    // Without a buffer each request is one host read, which may bring fewer bytes than asked; a
    // failure answers 0.
    if (!m_buffer) {
        const PlatResult<int64_t> read = PlatHostFile::Read(m_descriptor, out, count);
        return read.Ok() ? uint32_t(read.value) : 0;
    }
    return ReadBuffered(out, count);
}

uint32_t NSysFile::ReadBuffered(uint8_t* out, uint32_t count)
{
    uint32_t delivered = 0;
    while (delivered < count) {
        const uint32_t remaining = count - delivered;
        if (m_readIndex == -1) {
            // With a 4096-byte buffer and 10000 bytes remaining, 8192 are read directly and the
            // last 1808 come through Refill.
            if (remaining >= uint32_t(m_bufferSize)) {
                // Whole buffers go straight to the caller; the buffer keeps
                // nothing to read, whatever the read brings.
                const uint32_t direct = remaining - remaining % uint32_t(m_bufferSize);
                const PlatResult<int64_t> read = PlatHostFile::Read(m_descriptor, out + delivered, direct);
                if (!read.Ok())
                    return delivered;
                delivered += uint32_t(read.value);
                // A short read ends the call instead of being tried again.
                if (read.value < direct)
                    return delivered;
                continue;
            }
            if (!Refill())
                break;
        }
        // After a seek to the very end of the buffer n is 0. That pass only sets the index to -1,
        // and the next one reads from the host.
        const uint32_t n = std::min(remaining, uint32_t(m_validBytes - m_readIndex));
        std::memcpy(out + delivered, m_buffer.get() + m_readIndex, n);
        delivered += n;
        m_readIndex += int32_t(n);
        if (m_readIndex == m_validBytes)
            m_readIndex = -1;
    }
    return delivered;
}

bool NSysFile::Refill()
{
    // The offset is taken before the read moves it, and the members change only after success, so
    // a failed refill leaves the buffer marked empty.
    const PlatResult<int64_t> start = PlatHostFile::Seek(m_descriptor, 0, PlatHostFile::kCurrent);
    if (!start.Ok())
        return false;
    const PlatResult<int64_t> read = PlatHostFile::Read(m_descriptor, m_buffer.get(), size_t(m_bufferSize));
    // End of file and an error look alike here; ReadBuffered then answers the bytes it already
    // has.
    if (!read.Ok() || read.value == 0)
        return false;
    m_bufferStart = start.value;
    m_validBytes = int32_t(read.value);
    m_readIndex = 0;
    return true;
}

uint32_t NSysFile::Write(const void* buffer, uint32_t count)
{
    if (count == 0)
        return 0;
    // Without this the bytes would land at the end of the buffered block, and later reads could
    // return old data from the buffer.
    SyncDescriptor();
    const PlatResult<int64_t> written = PlatHostFile::Write(m_descriptor, buffer, count);
    // A short count is reported as diskFull whatever stopped the write, with -1 for no error
    // number.
    if (written.value != int64_t(count))
        NSysFileException::Throw(NSysFileException::diskFull, -1, m_fileName);
    return count;
}

void NSysFile::CloseNoThrow()
{
    ReleaseDescriptor();
}

void NSysFile::Flush()
{
    if (m_descriptor == -1)
        return;
    SyncDescriptor();
    PlatHostFile::Sync(m_descriptor);
}

void NSysFile::Close()
{
    ReleaseDescriptor();
}

void NSysFile::SetBufferSize(int32_t size)
{
    // Unread bytes are about to be discarded, so the descriptor first goes back to the caller's
    // position; otherwise the next read would skip them.
    SyncDescriptor();
    size = std::max(size, 0);
    if (size != m_bufferSize || !m_buffer) {
        m_buffer.reset(size > 0 ? new uint8_t[size_t(size)] : nullptr);
        m_bufferSize = size;
    }
    m_validBytes = 0;
    m_readIndex = -1;
}

bool NSysFile::Remove(const char* name)
{
    return PlatHostFile::Remove(name) == 0;
}

void NSysFile::SyncDescriptor()
{
    if (m_readIndex == -1)
        return;
    PlatHostFile::Seek(m_descriptor, m_bufferStart + m_readIndex, PlatHostFile::kBegin);
    m_readIndex = -1;
}

void NSysFile::ReleaseDescriptor() noexcept
{
    // Closes the descriptor whether owned or not. Open sets a caller's descriptor to -1 beforehand
    // to spare it.
    if (m_descriptor != -1)
        PlatHostFile::Close(m_descriptor);
    m_descriptor = -1;
    m_ownsDescriptor = false;
    m_fileName.Empty();
    m_readIndex = -1;
}
