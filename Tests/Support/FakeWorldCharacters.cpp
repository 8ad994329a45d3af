/*
 * Writes and reads a suspect's piece as id, x, y, z behind a tag; both sides must keep that order.
 */
#include "Support/FakeWorldCharacters.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Support/FakePiece.h"

bool FakeWorldSuspect::WritePiece(NSysFile& file) const
{
    PlatByteWriter out;
    out.I32(id);
    out.I32(GetX());
    out.I32(GetY());
    out.I32(GetZ());
    return FakePiece::Write(file, FakePiece::kSuspectTag, out);
}

bool FakeWorldSuspect::ReadPiece(NSysFile& file, bool apply)
{
    std::vector<uint8_t> bytes;
    if (!FakePiece::Read(file, FakePiece::kSuspectTag, bytes))
        return false;
    PlatByteReader in(bytes);
    const int32_t readId = in.I32();
    const int32_t x = in.I32(), y = in.I32(), z = in.I32();
    // Everything is checked before SetPosition, so a short piece or another suspect's id leaves
    // the position unchanged.
    if (in.Failed() || readId != id)
        return false;
    if (!apply)
        return true;
    SetPosition(x, y, z);
    return true;
}
