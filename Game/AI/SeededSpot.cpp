/*
 * Stores a SeededSpot as nine bytes and reads it back, so Write and Read must keep the same field
 * order.
 */
#include "AI/SeededSpot.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysLog.h"

void SeededSpot::Write(PlatByteWriter& out) const
{
    out.I32(kind);
    out.I32(clue);
    out.U8(dynamic);
}

bool SeededSpot::Read(PlatByteReader& in, int32_t firstKind, int32_t lastKind)
{
    // Filled separately, so a rejected record leaves this spot as it was.
    SeededSpot read;
    read.kind = in.I32();
    read.clue = in.I32();
    read.dynamic = in.U8();
    if (in.Failed() || read.kind < firstKind || read.kind > lastKind || read.clue < 0 || read.clue > kNoClue ||
        read.dynamic > 1) {
        NSysLog("Could not LOAD SeededSpot data.\n");
        return false;
    }
    *this = read;
    return true;
}
