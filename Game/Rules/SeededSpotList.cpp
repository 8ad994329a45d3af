/*
 * Holds a fixed set of spots with a suspect and per-seat flags, and turns them into a record and
 * back. Changing a spot or the suspect hands back what was there before. The counts are scanned
 * afresh on each call, so no total has to be kept in step with the spots. Write and Read walk the
 * fields in the same order and have to change together.
 */
#include "Rules/SeededSpotList.h"

#include <algorithm>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

SeededSpot SeededSpotList::Set(int32_t k, int32_t kind, int32_t clue, uint8_t dynamic)
{
    // A negative k becomes a huge size_t, so at() throws for it just as for k of 25.
    SeededSpot& spot = m_spots.at(static_cast<size_t>(k));
    const SeededSpot old = spot;
    spot.kind = kind;
    if (clue != kNoClue)
        spot.clue = clue;
    spot.dynamic = dynamic;
    return old;
}

SeededSpot SeededSpotList::Take(int32_t k)
{
    SeededSpot& spot = m_spots.at(static_cast<size_t>(k));
    const SeededSpot old = spot;
    spot = SeededSpot{};
    return old;
}

template <typename Test>
int32_t SeededSpotList::CountWhere(Test test) const
{
    return static_cast<int32_t>(std::count_if(m_spots.begin(), m_spots.end(), test));
}

int32_t SeededSpotList::CountUsed() const
{
    return CountWhere([](const SeededSpot& spot) { return spot.IsUsed(); });
}

int32_t SeededSpotList::CountGood() const
{
    return CountWhere([](const SeededSpot& spot) { return spot.IsGood(); });
}

int32_t SeededSpotList::CountBad() const
{
    return CountWhere([](const SeededSpot& spot) { return spot.IsBad(); });
}

int32_t SeededSpotList::CountClues() const
{
    return CountWhere([](const SeededSpot& spot) { return spot.kind == SeededSpot::kindClue; });
}

int32_t SeededSpotList::SetSuspect(int32_t suspect, int32_t kind)
{
    const int32_t old = m_suspect;
    m_suspect = suspect;
    m_suspectKind = kind;
    return old;
}

void SeededSpotList::Write(PlatByteWriter& out) const
{
    for (const SeededSpot& spot : m_spots)
        spot.Write(out);
    out.I32(m_suspect);
    out.I32(m_suspectKind);
    for (uint8_t here : m_playerHere)
        out.U8(here);
}

bool SeededSpotList::Read(PlatByteReader& in, int32_t firstKind, int32_t lastKind)
{
    // Fields go into a local list, which is assigned to this one only after the last check.
    SeededSpotList read;
    for (SeededSpot& spot : read.m_spots) {
        if (!spot.Read(in, firstKind, lastKind))
            return false;
    }
    read.m_suspect = in.I32();
    read.m_suspectKind = in.I32();
    for (uint8_t& here : read.m_playerHere)
        here = in.U8();
    // One Failed() test covers the suspect and flag reads above. The upper bounds are inclusive
    // because the "none" values are valid: suspect kind 3 passes, 4 is refused.
    if (in.Failed() || read.m_suspect < 0 || read.m_suspect > kNoSuspect || read.m_suspectKind < 0 ||
        read.m_suspectKind > kNoSuspectKind)
        return false;
    // A flag of 2 would count as present in IsPlayerHere yet compare unequal to the 1 that
    // SetPlayerHere stores.
    if (std::any_of(read.m_playerHere.begin(), read.m_playerHere.end(), [](uint8_t here) { return here > 1; }))
        return false;
    *this = read;
    return true;
}
