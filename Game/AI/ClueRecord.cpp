/*
 * Files one suspect's clues by slot and moves the record to and from its 16 saved bytes, accepting
 * a load only when slots and count agree.
 */
#include "AI/ClueRecord.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

bool ClueRecord::Add(int32_t id)
{
    // Clue 7, the second of suspect 2, goes to slot 7 % 3 = 1.
    int32_t& slot = clue[static_cast<size_t>(id % kClues)];
    if (slot != kNoClue)
        return false;
    slot = id;
    ++count;
    return true;
}

void ClueRecord::Write(PlatByteWriter& out) const
{
    for (int32_t id : clue)
        out.I32(id);
    out.I8(count);
    out.Zeros(3);
}

bool ClueRecord::Read(PlatByteReader& in, int32_t suspect)
{
    int32_t known = 0;
    bool good = true;
    for (int32_t k = 0; k < kClues; ++k) {
        const int32_t id = in.I32();
        clue[static_cast<size_t>(k)] = id;
        if (id == suspect * kClues + k)
            ++known;
        else if (id != kNoClue)
            good = false;
    }
    count = in.I8();
    in.Skip(3);
    return good && !in.Failed() && count == known;
}
