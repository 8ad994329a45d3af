/*
 * Moves single integers between a stream and memory in a fixed byte form, so a file reads the same
 * whatever the host's byte order.
 */
#include "Rules/SavedPiece.h"

#include "Plat/PlatLittleEndian.h"
#include "Sys/NSysFile.h"

bool SavedPiece::WriteU32(NSysFile& file, uint32_t value)
{
    uint8_t bytes[4];
    PlatLittleEndian::StoreU32(bytes, value);
    return file.Write(bytes, sizeof bytes) == sizeof bytes;
}

bool SavedPiece::ReadU32(NSysFile& file, uint32_t& value)
{
    uint8_t bytes[4];
    // The caller's value stays as it was on a short read.
    if (file.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    value = PlatLittleEndian::LoadU32(bytes);
    return true;
}

bool SavedPiece::WriteI8(NSysFile& file, int8_t value)
{
    // -1 travels as the byte 255, and ReadI8 casts it back.
    const auto byte = static_cast<uint8_t>(value);
    return file.Write(&byte, 1) == 1;
}

bool SavedPiece::ReadI8(NSysFile& file, int8_t& value)
{
    uint8_t byte = 0;
    if (file.Read(&byte, 1) != 1)
        return false;
    value = static_cast<int8_t>(byte);
    return true;
}
