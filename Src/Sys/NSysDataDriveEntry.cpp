#include "Sys/NSysDataDriveEntry.h"

#include <cstring>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

void NSysDataDriveEntry::Read(PlatByteReader& reader) noexcept
{
    state = reader.U32();
    // The time stamp is two 32-bit words, low first, at offset 4: not aligned
    // for a 64-bit field, so it is read as the two words it is.
    const uint32_t low = reader.U32();
    const uint32_t high = reader.U32();
    timeStamp = (uint64_t(high) << 32) | low;
    offset = reader.U32();
    size = reader.U32();
    std::memset(name, 0, sizeof(name));
    reader.Name(name, kNameSize);
}

void NSysDataDriveEntry::Write(PlatByteWriter& writer) const
{
    writer.U32(state);
    writer.U32(static_cast<uint32_t>(timeStamp));
    writer.U32(static_cast<uint32_t>(timeStamp >> 32));
    writer.U32(offset);
    writer.U32(size);
    writer.Name(name, kNameSize);
}

bool NSysDataDriveEntry::SetName(const char* text) noexcept
{
    const size_t length = strnlen(text, kNameSize);
    if (length >= kNameSize)
        return false;
    std::memset(name, 0, sizeof(name));
    std::memcpy(name, text, length);
    return true;
}
