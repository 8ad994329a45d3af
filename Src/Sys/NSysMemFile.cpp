/*
 * Keeps a file's bytes in one buffer, with a position, a file size and a buffer size that is never
 * below the file size. Write and SetLength first call Grow, which may move the buffer or throw,
 * then ZeroGap, and only then change position and file size, so a throw leaves the file as it was.
 * Close and Detach both empty the file, but only Close clears the grow step.
 */
#include "Sys/NSysMemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Sys/NSysFileException.h"

NSysMemFile::~NSysMemFile()
{
    if (m_buffer != nullptr)
        Close();
}

int32_t NSysMemFile::GetPosition()
{
    // Write can carry the position past what int32_t holds, though Seek cannot.
    return m_position > uint32_t(std::numeric_limits<int32_t>::max()) ? -1 : int32_t(m_position);
}

bool NSysMemFile::Open(const char*, uint32_t, NSysFileException*)
{
    return false;
}

NSysFile* NSysMemFile::Duplicate()
{
    return nullptr;
}

int32_t NSysMemFile::Seek(int32_t offset, int32_t origin)
{
    int64_t base = 0;
    switch (origin) {
    case begin:
        break;
    case current:
        base = m_position;
        break;
    case end:
        base = m_fileSize;
        break;
    default:
        return -1;
    }
    // Summed in 64 bits so that it cannot overflow. A target past the end is accepted; nothing
    // grows until a write.
    const int64_t target = base + offset;
    if (target < 0 || target > std::numeric_limits<int32_t>::max())
        return -1;
    m_position = uint32_t(target);
    return int32_t(target);
}

int32_t NSysMemFile::SetLength(int32_t length)
{
    if (length < 0)
        return -1;
    const uint32_t size = uint32_t(length);
    Grow(size);
    ZeroGap(size);
    // Shortening keeps the buffer and only pulls back a position that lay past the new end.
    m_position = std::min(m_position, size);
    m_fileSize = size;
    return 0;
}

uint32_t NSysMemFile::Read(void* buffer, uint32_t count)
{
    // This test also keeps the subtraction below from wrapping when the position lies past the
    // end.
    if (count == 0 || m_position >= m_fileSize)
        return 0;
    const uint32_t n = std::min(count, m_fileSize - m_position);
    std::memcpy(buffer, m_buffer + m_position, n);
    m_position += n;
    return n;
}

uint32_t NSysMemFile::Write(const void* buffer, uint32_t count)
{
    if (count == 0)
        return 0;
    const uint64_t end = uint64_t(m_position) + count;
    if (end > std::numeric_limits<uint32_t>::max())
        NSysFileException::Throw(NSysFileException::diskFull, -1, m_fileName);
    Grow(uint32_t(end));
    // After a seek to 20 in a 10-byte file, a 5-byte write zeroes bytes 10 to 19 and makes the
    // size 25.
    ZeroGap(m_position);
    std::memcpy(m_buffer + m_position, buffer, count);
    m_position = uint32_t(end);
    m_fileSize = std::max(m_fileSize, m_position);
    return count;
}

void NSysMemFile::CloseNoThrow()
{
    Close();
}

void NSysMemFile::Flush() {}

void NSysMemFile::Close()
{
    if (m_ownsBuffer && m_buffer != nullptr)
        Free(m_buffer);
    m_buffer = nullptr;
    // With step 0 and no buffer, a later non-empty write throws until Attach supplies one or the
    // other.
    m_growStep = 0;
    m_position = 0;
    m_bufferSize = 0;
    m_fileSize = 0;
}

uint8_t* NSysMemFile::Alloc(uint32_t size)
{
    return static_cast<uint8_t*>(std::malloc(size));
}

uint8_t* NSysMemFile::Realloc(uint8_t* buffer, uint32_t size)
{
    return static_cast<uint8_t*>(std::realloc(buffer, size));
}

void NSysMemFile::Free(uint8_t* buffer)
{
    std::free(buffer);
}

void NSysMemFile::Grow(uint32_t size)
{
    if (m_bufferSize >= size)
        return;
    // Without a grow step the buffer is fixed; a failed reallocation keeps
    // the old buffer, so the file stays as it was.
    if (m_growStep == 0)
        NSysFileException::Throw(NSysFileException::diskFull, -1, m_fileName);
    // Rounds the shortfall up to whole steps: from 1024 to 2500 bytes with step 1024 takes 2
    // steps, giving 3072.
    const uint64_t steps = (uint64_t(size) - m_bufferSize + m_growStep - 1) / m_growStep;
    const uint64_t newSize = m_bufferSize + steps * m_growStep;
    if (newSize > std::numeric_limits<uint32_t>::max())
        NSysFileException::Throw(NSysFileException::diskFull, -1, m_fileName);
    uint8_t* grown = m_buffer == nullptr ? Alloc(uint32_t(newSize)) : Realloc(m_buffer, uint32_t(newSize));
    if (grown == nullptr)
        NSysFileException::Throw(NSysFileException::diskFull, -1, m_fileName);
    m_buffer = grown;
    m_bufferSize = uint32_t(newSize);
}

void NSysMemFile::Attach(uint8_t* buffer, uint32_t size, uint32_t growStep)
{
    // Must come first, as it frees a buffer the file owns and resets the fields set below.
    Close();
    if (buffer == nullptr)
        size = 0;
    m_buffer = buffer;
    m_bufferSize = size;
    m_growStep = growStep;
    m_fileSize = growStep == 0 ? size : 0;
    m_ownsBuffer = false;
}

uint8_t* NSysMemFile::Detach() noexcept
{
    uint8_t* buffer = m_buffer;
    m_buffer = nullptr;
    m_position = 0;
    m_bufferSize = 0;
    m_fileSize = 0;
    // Whatever the file allocates from now on is its own again.
    m_ownsBuffer = true;
    return buffer;
}

void NSysMemFile::ZeroGap(uint32_t offset) noexcept
{
    if (offset > m_fileSize)
        std::memset(m_buffer + m_fileSize, 0, offset - m_fileSize);
}
