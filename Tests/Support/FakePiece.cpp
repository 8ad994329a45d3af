/*
 * Frames a character's fields behind an 8-byte header, which Read checks before it takes the
 * fields.
 */
#include "Support/FakePiece.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysNoThrow.h"

bool FakePiece::Write(NSysFile& file, uint32_t tag, const PlatByteWriter& fields)
{
    PlatByteWriter out;
    out.U32(tag);
    out.U32(static_cast<uint32_t>(fields.Size()));
    out.Bytes(fields.Bytes().data(), fields.Size());
    // One write covers header and fields, so 12 bytes of fields must report 20 written. Read
    // refuses fields above kMaxSize.
    const auto size = static_cast<uint32_t>(out.Size());
    return NSysNoThrow([&] { return file.Write(out.Bytes().data(), size) == size; });
}

bool FakePiece::Read(NSysFile& file, uint32_t tag, std::vector<uint8_t>& fields)
{
    uint8_t header[8] = {};
    if (file.Read(header, sizeof header) != sizeof header)
        return false;
    PlatByteReader in(header, sizeof header);
    const uint32_t readTag = in.U32();
    const uint32_t size = in.U32();
    // Checked before the allocation, so a damaged size cannot ask for more than 256 bytes; fields
    // is left untouched.
    if (readTag != tag || size > kMaxSize)
        return false;
    fields.assign(size, 0);
    return file.Read(fields.data(), size) == size;
}
