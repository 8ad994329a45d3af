/*
 * Writes the seeding of the areas to a file and reads it back, in two layouts: the full piece for
 * a saved game and a smaller one that brings one seat's data in step between machines. Neither
 * layout carries tags, so reader and writer must walk the same parts in the same order and agree
 * on which seats are taken, on the difficulty and, for the synch piece, on the component lists.
 * Writers gather fixed-width fields in memory and hand them to the file in blocks. Readers go
 * through a parse step that is const and fills a separate value, which Load or ReadSynch then
 * copies into the members.
 */
#include <algorithm>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Rules/AreaSeeding.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysNoThrow.h"

// The saved-game piece and the synch stream's piece. Readers take each part
// whole into a plain value, check every count, id and flag, and change the
// seeding only when all of it was good.

namespace {

constexpr uint32_t kFieldSize = 4;
// A component record is a 4-byte id followed by a 1-byte visible flag.
constexpr uint32_t kComponentSize = 5;
// One field for each count plus one for the culprit, in the order Save writes them.
constexpr uint32_t kHeaderSize = (AreaSeeding::kCounts + 1) * kFieldSize;
constexpr uint32_t kWorldSize = kAreas * SeededSpotList::kRecordSize;

// The next size bytes of the file; empty and false when it ends or fails.
bool ReadBytes(NSysFile& file, uint32_t size, std::vector<uint8_t>& bytes)
{
    // The buffer is sized before the read and keeps that size when the read fails, so only the
    // return value tells whether its content counts.
    bytes.assign(size, 0);
    return NSysNoThrow([&] { return file.Read(bytes.data(), size) == size; });
}

bool WriteBytes(NSysFile& file, const PlatByteWriter& out)
{
    // A short write counts as a failure, just like a thrown error.
    const auto size = static_cast<uint32_t>(out.Size());
    return NSysNoThrow([&] { return file.Write(out.Bytes().data(), size) == size; });
}

// A count field, then count records of recordSize bytes, all read; false
// when the count lies outside 0..most or the records are short.
bool ReadCounted(NSysFile& file, int32_t most, uint32_t recordSize, std::vector<uint8_t>& records, int32_t& count)
{
    std::vector<uint8_t> field;
    if (!ReadBytes(file, kFieldSize, field))
        return false;
    count = PlatByteReader(field).I32();
    // The order of the tests matters: a negative count cast to unsigned would ask for a huge
    // buffer, so the range is checked before the multiplication. With 3 components the records
    // take 3 * 5 = 15 bytes.
    return count >= 0 && count <= most && ReadBytes(file, static_cast<uint32_t>(count) * recordSize, records);
}

bool IsId(int32_t id, int32_t count) noexcept
{
    return id >= 0 && id < count;
}

}  // namespace

// A null world is written as an empty one, so the piece keeps the fixed size of kWorldSize that
// the readers ask for.
void AreaSeeding::WriteWorld(PlatByteWriter& out, const World* world) const
{
    const World empty{};
    for (const SeededSpotList& list : world ? *world : empty)
        list.Write(out);
}

// Fills a local world first, so the caller's world stays as it was when one of the lists is bad.
// The kind range is a parameter because the master world and the players' worlds accept different
// kinds.
bool AreaSeeding::ReadWorld(PlatByteReader& in, World& world, int32_t firstKind, int32_t lastKind)
{
    World read;
    for (SeededSpotList& list : read) {
        if (!list.Read(in, firstKind, lastKind))
            return false;
    }
    world = read;
    return true;
}

// Writes head, master world, one world per taken seat, then the rest, and stops at the first
// failure. Blocks written before that stay in the file, so a false return means the file holds an
// incomplete piece.
bool AreaSeeding::Save(NSysFile& file, const Seats& seats) const
{
    PlatByteWriter head;
    for (int32_t count : m_counts)
        head.I32(count);
    head.I32(m_culprit);
    PlatByteWriter master;
    WriteWorld(master, &m_master);
    if (!WriteBytes(file, head)) {
        NSysLog("Could not SAVE AreaSeeding data.\n");
        return false;
    }
    if (!WriteBytes(file, master)) {
        NSysLog("Could not SAVE SeededSpot data.\n");
        return false;
    }
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        // Free seats leave no gap in the file. ParsePiece makes the same test, so the seats given
        // to Load must be taken exactly as they were here.
        if (!seats.IsTaken(seat))
            continue;
        PlatByteWriter world;
        WriteWorld(world, WorldOf(seat));
        if (!WriteBytes(file, world)) {
            NSysLog("Could not SAVE player AreaSeeding data.\n");
            return false;
        }
    }
    PlatByteWriter rest;
    for (int32_t area = 0; area < kAreas; ++area) {
        const std::vector<int32_t>& ids = m_components[static_cast<size_t>(area)];
        // The id list and the visible list of an area run in parallel: entry j of one belongs to
        // entry j of the other, and one shared count serves both.
        rest.I32(static_cast<int32_t>(ids.size()));
        for (size_t j = 0; j < ids.size(); ++j) {
            rest.I32(ids[j]);
            rest.U8(m_abComponentVisible[static_cast<size_t>(area)][j]);
        }
    }
    // The red herring lists are left out altogether at difficulty 0, without even a zero count, so
    // the reader must know the same difficulty to find the withheld clues behind them.
    if (seats.difficulty != 0) {
        for (const std::vector<int32_t>& herrings : m_redHerrings) {
            rest.I32(static_cast<int32_t>(herrings.size()));
            for (int32_t herring : herrings)
                rest.I32(herring);
        }
    }
    // A fixed number of kWithheld fields is written without a count. A list one clue short ends
    // with a single kNoClue, and entries beyond kWithheld are not written.
    for (int32_t i = 0; i < kWithheld; ++i)
        rest.I32(static_cast<size_t>(i) < m_withheld.size() ? m_withheld[static_cast<size_t>(i)] : kNoClue);
    if (!WriteBytes(file, rest)) {
        NSysLog("Could not SAVE AreaSeeding data.\n");
        return false;
    }
    return true;
}

// Reads the parts in the order of Save and touches no member, only state. After a failure state
// may be half filled and has to be thrown away.
bool AreaSeeding::ParsePiece(NSysFile& file, const Seats& seats, State& state) const
{
    std::vector<uint8_t> bytes;
    // Shared by each part except the players' worlds, so this message can also mean bad
    // components, red herrings or withheld clues.
    auto masterFails = [] {
        NSysLog("Could not Load MasterSeeder data.\n");
        return false;
    };
    if (!ReadBytes(file, kHeaderSize, bytes))
        return masterFails();
    PlatByteReader head(bytes);
    for (int32_t& count : state.counts)
        count = head.I32();
    state.culprit = head.I32();
    // -1 is a legal count here, unlike in the counted lists further down.
    const bool countsGood = std::all_of(state.counts.begin(), state.counts.end(),
                                        [](int32_t count) { return count >= -1 && count <= kAreas * kSeededPerArea; });
    // The culprit may be 0 up to and including kSuspects, one value more than there are suspect
    // ids.
    if (!countsGood || !IsId(state.culprit, kSuspects + 1))
        return masterFails();

    if (!ReadBytes(file, kWorldSize, bytes))
        return masterFails();
    PlatByteReader master(bytes);
    // The master world takes kinds from kindEmpty to kindBad, while the seats' worlds below take
    // kindClue to kindEmpty.
    if (!ReadWorld(master, state.master, SeededSpot::kindEmpty, SeededSpot::kindBad))
        return masterFails();

    auto worldFails = [] {
        NSysLog("Could not LOAD player AreaSeeding data.\n");
        return false;
    };
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (!seats.IsTaken(seat))
            continue;
        // Each world is handed to state only after it has been read in full; a seat that is not
        // taken gets none.
        auto world = std::make_unique<World>();
        if (!ReadBytes(file, kWorldSize, bytes))
            return worldFails();
        PlatByteReader in(bytes);
        if (!ReadWorld(in, *world, SeededSpot::kindClue, SeededSpot::kindEmpty))
            return worldFails();
        state.worlds[static_cast<size_t>(seat)] = std::move(world);
    }

    for (int32_t area = 0; area < kAreas; ++area) {
        int32_t count = 0;
        if (!ReadCounted(file, kMaxAreaComponents, kComponentSize, bytes, count))
            return masterFails();
        PlatByteReader in(bytes);
        for (int32_t j = 0; j < count; ++j) {
            const int32_t id = in.I32();
            const uint8_t visible = in.U8();
            // The flag must be exactly 0 or 1, since it is later compared and sent on as a raw
            // byte.
            if (!IsId(id, kComponentIds) || visible > 1)
                return masterFails();
            state.components[static_cast<size_t>(area)].push_back(id);
            state.visible[static_cast<size_t>(area)].push_back(visible);
        }
    }
    if (seats.difficulty != 0) {
        for (std::vector<int32_t>& herrings : state.redHerrings) {
            int32_t count = 0;
            if (!ReadCounted(file, kMaxAreaRedHerrings, kFieldSize, bytes, count))
                return masterFails();
            PlatByteReader in(bytes);
            for (int32_t j = 0; j < count; ++j) {
                herrings.push_back(in.I32());
                // The id is checked after it was stored, which does no harm because a failure
                // discards the whole state.
                if (!IsId(herrings.back(), kRedHerringIds))
                    return masterFails();
            }
        }
    }
    if (!ReadBytes(file, kWithheld * kFieldSize, bytes))
        return masterFails();
    PlatByteReader withheld(bytes);
    for (int32_t i = 0; i < kWithheld; ++i) {
        const int32_t clue = withheld.I32();
        // kNoClue itself is accepted as the filler for an unused field, hence the + 1.
        if (!IsId(clue, kNoClue + 1))
            return masterFails();
        // Dropping the filler undoes the padding of Save, so the list gets back its real length.
        if (clue != kNoClue)
            state.withheld.push_back(clue);
    }
    return true;
}

bool AreaSeeding::Load(NSysFile& file, const Seats& seats)
{
    State state;
    // Nothing in the seeding changes before this point, so a bad or short file leaves the current
    // seeding in place.
    if (!ParsePiece(file, seats, state))
        return false;
    Reset();
    m_counts = state.counts;
    m_culprit = state.culprit;
    m_master = state.master;
    m_worlds = std::move(state.worlds);
    m_components = std::move(state.components);
    m_abComponentVisible = std::move(state.visible);
    m_redHerrings = std::move(state.redHerrings);
    m_withheld = std::move(state.withheld);
    return true;
}

// Writes the seat's world, then the visible flags of all areas, then the player's area. The flags
// go out without counts or ids, so an area with 3 components adds just 3 bytes and the receiver
// has to hold lists of the same lengths.
bool AreaSeeding::WriteSynch(NSysFile& file, int32_t seat) const
{
    PlatByteWriter out;
    if (IsSeat(seat))
        WriteWorld(out, WorldOf(seat));
    for (const std::vector<uint8_t>& visible : m_abComponentVisible) {
        for (uint8_t flag : visible)
            out.U8(flag);
    }
    out.I32(GetPlayerArea(seat));
    return WriteBytes(file, out);
}

// Accepts a real seat or kNoPlayer; for kNoPlayer the piece has no world, matching WriteSynch. It
// changes no member, which lets CheckSynch and ReadSynch share it.
bool AreaSeeding::ParseSynch(NSysFile& file, int32_t seat, SynchPiece& piece) const
{
    if (!IsSeat(seat) && seat != kNoPlayer)
        return false;
    std::vector<uint8_t> bytes;
    World& lists = piece.lists;
    if (IsSeat(seat)) {
        if (!ReadBytes(file, kWorldSize, bytes))
            return false;
        PlatByteReader in(bytes);
        if (!ReadWorld(in, lists, SeededSpot::kindClue, SeededSpot::kindEmpty))
            return false;
    }
    std::array<std::vector<uint8_t>, kAreas>& flags = piece.flags;
    for (int32_t area = 0; area < kAreas; ++area) {
        // The number of flags comes from this machine's own list, not from the file. Lists of
        // other lengths would shift everything read after them.
        const auto count = static_cast<uint32_t>(m_abComponentVisible[static_cast<size_t>(area)].size());
        std::vector<uint8_t>& received = flags[static_cast<size_t>(area)];
        if (!ReadBytes(file, count, received) ||
            std::any_of(received.begin(), received.end(), [](uint8_t flag) { return flag > 1; }))
            return false;
    }
    if (!ReadBytes(file, kFieldSize, bytes))
        return false;
    const int32_t area = PlatByteReader(bytes).I32();
    // A real seat must stand in a real area, and kNoPlayer must come with kNoArea.
    if (IsSeat(seat) ? !IsArea(area) : area != kNoArea)
        return false;
    piece.area = area;
    return true;
}

// Runs the full parse and drops the result, so a piece can be tested without changing the seeding.
// The file's read position still moves on.
bool AreaSeeding::CheckSynch(NSysFile& file, int32_t seat) const
{
    SynchPiece piece;
    return ParseSynch(file, seat, piece);
}

bool AreaSeeding::ReadSynch(NSysFile& file, int32_t seat)
{
    SynchPiece piece;
    if (!ParseSynch(file, seat, piece))
        return false;
    const World& lists = piece.lists;
    const std::array<std::vector<uint8_t>, kAreas>& flags = piece.flags;
    const int32_t area = piece.area;
    if (World* world = MutableWorld(seat))
        *world = lists;
    for (int32_t i = 0; i < kAreas; ++i) {
        std::vector<uint8_t>& own = m_abComponentVisible[static_cast<size_t>(i)];
        // The received flags were sized from these same lists in ParseSynch, so index j is in
        // range for both.
        for (size_t j = 0; j < own.size(); ++j) {
            const uint8_t received = flags[static_cast<size_t>(i)][j];
            if (own[j] != received) {
                NSysLog("SYNCH: m_abComponentVisible[i].ElementAt(j) out of synch for i,j of %d,%d -- now is %d\n", i,
                        static_cast<int32_t>(j), received);
                own[j] = received;
            }
        }
    }
    // The move comes last, when the seat's world and the flags already hold the received values.
    MovePlayer(seat, area);
    return true;
}
