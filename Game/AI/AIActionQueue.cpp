/*
 * Keeps up to ten goal codes in a fixed array with a write count and a read position: Push appends
 * at the count and Next reads at the position, so taking a code does not free its slot. Save
 * writes only the part from the read position on. Load checks the whole piece in a second queue
 * and copies that over this one as its last step.
 */
#include "AI/AIActionQueue.h"

#include <algorithm>
#include <vector>

#include "AI/PieceFile.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysLog.h"

bool AIActionQueue::Push(int32_t code)
{
    // Taken codes still count: after ten pushes and nine takes a push is refused, until a Clear,
    // which Next also makes when it runs past the end.
    if (m_count >= kCapacity)
        return false;
    m_codes[static_cast<size_t>(m_count++)] = code;
    return true;
}

int32_t AIActionQueue::Next()
{
    if (m_readPosition < 0 || m_readPosition >= m_count) {
        Clear();
        return 0;
    }
    return m_codes[static_cast<size_t>(m_readPosition++)];
}

void AIActionQueue::Clear()
{
    m_count = 0;
    m_readPosition = 0;
    m_reserved = 0;
    m_codes.fill(0);
}

int32_t AIActionQueue::CodeAt(int32_t index) const noexcept
{
    return index >= 0 && index < m_count ? m_codes[static_cast<size_t>(index)] : 0;
}

bool AIActionQueue::Save(NSysFile& file) const
{
    // Only the codes not yet taken: the read position is not in the piece,
    // and a loaded queue must not run the current goal a second time.
    const int32_t first = std::clamp(m_readPosition, 0, m_count);
    PlatByteWriter out;
    out.I32(m_count - first);
    out.I32(m_reserved);
    for (int32_t i = first; i < m_count; ++i)
        out.I32(m_codes[static_cast<size_t>(i)]);
    if (PieceFile::Write(file, out))
        return true;
    NSysLog("Couldn't SAVE AIActionQueue!\n");
    return false;
}

bool AIActionQueue::Load(NSysFile& file)
{
    std::vector<uint8_t> header;
    std::vector<uint8_t> codes;
    if (!PieceFile::Read(file, 2 * sizeof(int32_t), header)) {
        NSysLog("Couldn't LOAD AIActionQueue: the piece is short\n");
        return false;
    }
    PlatByteReader head(header);
    const int32_t count = head.I32();
    // The reserved field is always written 0 and read for nothing.
    if (count < 0 || count > kCapacity) {
        NSysLog("Couldn't LOAD AIActionQueue: %d codes\n", count);
        return false;
    }
    // The range check above has to come first, since a negative count would turn into a huge
    // unsigned size here.
    if (!PieceFile::Read(file, static_cast<uint32_t>(count) * sizeof(int32_t), codes)) {
        NSysLog("Couldn't LOAD AIActionQueue: the piece is short\n");
        return false;
    }
    // Filled aside, so that a bad code late in the piece leaves the current queue as it was.
    AIActionQueue read;
    PlatByteReader in(codes);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = in.I32();
        if (code < kFirstGoal || code > kLastGoal) {
            NSysLog("Couldn't LOAD AIActionQueue: goal code %d\n", code);
            return false;
        }
        read.Push(code);
    }
    *this = read;
    return true;
}
