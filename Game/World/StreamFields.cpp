/*
 * Moves single fields between memory and a file, the 16-bit ones through a two-byte buffer so that
 * the file's byte order does not depend on the machine.
 */
#include "World/StreamFields.h"

#include "Plat/PlatLittleEndian.h"
#include "Sys/NSysFile.h"

bool StreamFields::ReadU8(NSysFile* file, uint8_t& value)
{
    return file->Read(&value, 1) == 1;
}

bool StreamFields::ReadU16(NSysFile* file, uint16_t& value)
{
    uint8_t bytes[2];
    // On a short read value keeps what it held.
    if (file->Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    value = PlatLittleEndian::LoadU16(bytes);
    return true;
}

bool StreamFields::ReadI16(NSysFile* file, int16_t& value)
{
    uint16_t bits;
    if (!ReadU16(file, bits))
        return false;
    // The same 16 bits read as signed: 0xFFFE gives -2.
    value = static_cast<int16_t>(bits);
    return true;
}

bool StreamFields::WriteU8(NSysFile* file, uint8_t value)
{
    return file->Write(&value, 1) == 1;
}

bool StreamFields::WriteU16(NSysFile* file, uint16_t value)
{
    uint8_t bytes[2];
    PlatLittleEndian::StoreU16(bytes, value);
    return file->Write(bytes, sizeof bytes) == sizeof bytes;
}
