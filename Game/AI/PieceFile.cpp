/*
 * Moves whole runs of bytes between a file and memory and reports a failed or short transfer as
 * false; the counted read is built on the plain one.
 */
#include "AI/PieceFile.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysNoThrow.h"

bool PieceFile::Read(NSysFile& file, uint32_t size, std::vector<uint8_t>& bytes)
{
    bytes.assign(size, 0);
    if (size == 0)
        return true;
    return NSysNoThrow([&] { return file.Read(bytes.data(), size) == size; });
}

bool PieceFile::ReadCounted(NSysFile& file, int32_t most, uint32_t recordSize, std::vector<uint8_t>& records,
                            int32_t& count)
{
    std::vector<uint8_t> field;
    count = 0;
    if (!Read(file, sizeof(int32_t), field))
        return false;
    count = PlatByteReader(field).I32();
    // The count is checked before it sizes the buffer: with most 10 and recordSize 12, no more
    // than 120 bytes are requested.
    return count >= 0 && count <= most && Read(file, static_cast<uint32_t>(count) * recordSize, records);
}

bool PieceFile::Write(NSysFile& file, const PlatByteWriter& out)
{
    const auto size = static_cast<uint32_t>(out.Size());
    return NSysNoThrow([&] { return size == 0 || file.Write(out.Bytes().data(), size) == size; });
}
