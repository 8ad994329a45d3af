#include <algorithm>
#include <vector>

#include "AI/AIActionQueue.h"
#include "AI/PieceFile.h"
#include "AI/Player_AI.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"

// The player's piece of a saved game and of the end-of-turn synch stream.
// Everything is read into a State and checked before any of it is applied.

namespace {

constexpr int32_t kMaxComponentIndex = 80;
constexpr int32_t kFieldsSize = 14;
constexpr int32_t kSynchFieldsSize = 15;
constexpr int32_t kTailSize = Player_AI::kTrapSlots * 12 + 4 + 2 + 6 + 4 + 4 + 1 + 1;
// A stored position below this on both axes is no place to return to, unless
// the piece marks it as one.
constexpr int32_t kNoLocationBelow = 50;
// Things that a load would otherwise get wrong have no field of their own in
// the saved game and travel in the six spare bytes, which a game without them
// leaves 0: a turn that the player is to miss; whether the player has a place
// to return to in its area (1: none, as it was sent on to another area and its
// position lies in the one it left; 2: a place below 50 on both axes, which a
// file without the mark reads as none); the way the player faces, which an
// area load keeps and which decides where the dog and the villain come to
// stand beside it (0: none stored, the facing of a new player stays); that the
// dog belongs to the player (none marked: the dog's first owner); and the rare
// piece that the player dropped and has yet to go back for, which its brain
// looks for (its id + 1, 0 for none, and the area it lies in).
constexpr size_t kLostTurnByte = 0;
constexpr size_t kNoPlaceByte = 1;
// The values of kNoPlaceByte besides 0.
constexpr uint8_t kNoPlace = 1;
constexpr uint8_t kLowPlace = 2;
constexpr size_t kFacingByte = 2;
constexpr size_t kDogOwnerByte = 3;
constexpr size_t kDroppedRareByte = 4;
constexpr size_t kDroppedRareAreaByte = 5;
constexpr int32_t kFacings = 8;

bool IsFlag(uint8_t value) noexcept
{
    return value <= 1;
}

// Logs the line, when there is one; false.
bool Refuse(const char* line)
{
    if (line)
        NSysLog("%s", line);
    return false;
}

}  // namespace

struct Player_AI::State {
    std::array<ClueRecord, kSuspects> clues{};
    int8_t movePoints = 0;
    int32_t timeLeft = 0;
    uint8_t lostTurn = 0;
    int32_t goal = 0;
    int32_t askedSuspect = kNoSuspect;
    int8_t snacks = 0;
    std::vector<HotspotPair> snackHotspots;
    std::vector<HotspotPair> clueHotspots;
    std::array<TrapSlot, kTrapSlots> traps{};
    int32_t lastAskedSuspect = kNoSuspect;
    uint16_t explored = 0;
    std::array<uint8_t, 6> reserved{};
    int32_t goalArea = kNoArea;
    int32_t routeArea = kNoArea;
    uint8_t chaosPending = 0;
    uint8_t manholeUsed = 0;

    void WriteTail(PlatByteWriter& out) const
    {
        for (const TrapSlot& slot : traps) {
            out.I32(slot.id);
            out.I32(slot.area);
            out.I32(slot.index);
        }
        out.I32(lastAskedSuspect);
        out.U16(explored);
        out.Bytes(reserved.data(), reserved.size());
        out.I32(goalArea);
        out.I32(routeArea);
        out.U8(chaosPending);
        out.U8(manholeUsed);
    }

    // Move points, time left, the lost-turn byte (synch stream only), goal,
    // asked suspect, snacks.
    void WriteFields(PlatByteWriter& out, bool synch) const
    {
        out.I8(movePoints);
        out.I32(timeLeft);
        if (synch)
            out.U8(lostTurn);
        out.I32(goal);
        out.I32(askedSuspect);
        out.I8(snacks);
    }

    bool ReadFields(NSysFile& file, bool synch)
    {
        std::vector<uint8_t> bytes;
        if (!PieceFile::Read(file, synch ? kSynchFieldsSize : kFieldsSize, bytes))
            return false;
        PlatByteReader in(bytes);
        movePoints = in.I8();
        timeLeft = in.I32();
        if (synch)
            lostTurn = in.U8();
        goal = in.I32();
        askedSuspect = in.I32();
        snacks = in.I8();
        return !in.Failed() && CheckFields();
    }

    // The trap slots to the manhole byte, then the points that follow.
    bool ReadTail(NSysFile& file, std::vector<int32_t>& points)
    {
        std::vector<uint8_t> bytes;
        if (!PieceFile::Read(file, static_cast<uint32_t>(kTailSize + points.size() * sizeof(int32_t)), bytes))
            return false;
        PlatByteReader in(bytes);
        const bool good = ReadTail(in);
        for (int32_t& value : points)
            value = in.I32();
        return good && !in.Failed();
    }

    bool ReadTail(PlatByteReader& in)
    {
        bool good = true;
        for (size_t s = 0; s < traps.size(); ++s) {
            TrapSlot& slot = traps[s];
            slot.id = in.I32();
            slot.area = in.I32();
            slot.index = in.I32();
            const bool empty = slot.id == -1 && slot.area == kNoArea && slot.index == -1;
            const bool rare = slot.id % 3 == 0;
            const bool held = slot.id >= 0 && slot.id < kComponents && rare == (s == 0) && slot.area >= 0 &&
                              slot.area < kAreas && slot.index >= 0 && slot.index <= kMaxComponentIndex;
            good = good && (empty || held);
        }
        lastAskedSuspect = in.I32();
        explored = in.U16();
        in.Bytes(reserved.data(), reserved.size());
        goalArea = in.I32();
        routeArea = in.I32();
        chaosPending = in.U8();
        manholeUsed = in.U8();
        return good && !in.Failed() && lastAskedSuspect >= 0 && lastAskedSuspect <= kNoSuspect &&
               IsAreaOrNone(goalArea) && IsAreaOrNone(routeArea) && IsFlag(chaosPending) && IsFlag(manholeUsed);
    }

    bool CheckFields() const
    {
        return goal >= 0 && goal <= kLastGoal && askedSuspect >= 0 && askedSuspect <= kNoSuspect && snacks >= 0 &&
               snacks <= kMaxSnacks && IsFlag(lostTurn);
    }
};

Player_AI::State Player_AI::Capture() const
{
    State state;
    state.clues = m_clues;
    state.movePoints = m_movePoints;
    state.timeLeft = m_timeLeft;
    state.lostTurn = m_lostTurn;
    state.goal = m_goal;
    state.askedSuspect = m_askedSuspect;
    state.snacks = m_snacks;
    state.snackHotspots.assign(m_ss_hotspot_list.begin(), m_ss_hotspot_list.end());
    state.clueHotspots.assign(m_clue_hotspot_list.begin(), m_clue_hotspot_list.end());
    state.traps = m_traps;
    state.lastAskedSuspect = m_lastAskedSuspect;
    state.explored = m_explored;
    state.reserved = m_reserved;
    state.goalArea = m_goalArea;
    state.routeArea = m_routeArea;
    state.chaosPending = m_chaosPending;
    state.manholeUsed = m_manholeUsed;
    return state;
}

void Player_AI::Apply(const State& state)
{
    m_clues = state.clues;
    m_movePoints = state.movePoints;
    m_timeLeft = state.timeLeft;
    m_lostTurn = state.lostTurn;
    m_goal = state.goal;
    m_askedSuspect = state.askedSuspect;
    m_snacks = state.snacks;
    m_ss_hotspot_list.RemoveAll();
    for (const HotspotPair& entry : state.snackHotspots)
        m_ss_hotspot_list.Add(entry);
    m_clue_hotspot_list.RemoveAll();
    for (const HotspotPair& entry : state.clueHotspots)
        m_clue_hotspot_list.Add(entry);
    m_traps = state.traps;
    m_lastAskedSuspect = state.lastAskedSuspect;
    m_explored = state.explored;
    m_reserved = state.reserved;
    m_goalArea = state.goalArea;
    m_routeArea = state.routeArea;
    m_chaosPending = state.chaosPending;
    m_manholeUsed = state.manholeUsed;
}

bool Player_AI::WriteClues(NSysFile& file) const
{
    PlatByteWriter out;
    for (const ClueRecord& record : m_clues)
        record.Write(out);
    return PieceFile::Write(file, out);
}

bool Player_AI::ReadClues(NSysFile& file, State& state) const
{
    std::vector<uint8_t> bytes;
    if (!PieceFile::Read(file, kSuspects * ClueRecord::kSize, bytes))
        return false;
    PlatByteReader in(bytes);
    bool good = true;
    for (int32_t s = 0; s < kSuspects; ++s)
        good = state.clues[static_cast<size_t>(s)].Read(in, s) && good;
    return good;
}

bool Player_AI::WriteLists(NSysFile& file) const
{
    const auto write = [&file](const NSysArray<HotspotPair>& list) {
        PlatByteWriter out;
        out.I32(list.GetSize());
        for (const HotspotPair& entry : list)
            entry.Write(out);
        return PieceFile::Write(file, out);
    };
    if (!write(m_ss_hotspot_list))
        return Refuse("Couldn't SAVE m_ss_hotspot_list array element!\n");
    if (!write(m_clue_hotspot_list))
        return Refuse("Couldn't SAVE m_clue_hotspot_list array element!\n");
    return true;
}

bool Player_AI::ReadLists(NSysFile& file, State& state) const
{
    const auto read = [&file](std::vector<HotspotPair>& list) {
        std::vector<uint8_t> bytes;
        int32_t count = 0;
        if (!PieceFile::ReadCounted(file, kMaxHotspots, HotspotPair::kSize, bytes, count))
            return false;
        PlatByteReader in(bytes);
        list.assign(static_cast<size_t>(count), HotspotPair{});
        for (HotspotPair& entry : list) {
            if (!entry.Read(in))
                return false;
        }
        return true;
    };
    if (!read(state.snackHotspots))
        return Refuse("Couldn't LOAD m_ss_hotspot_list array element!\n");
    if (!read(state.clueHotspots))
        return Refuse("Couldn't LOAD m_clue_hotspot_list array element!\n");
    return true;
}

bool Player_AI::Save(NSysFile& file)
{
    if (m_brain && !m_brain->Save(file))
        return Refuse("Couldn't SAVE Brain!\n");
    if (!WriteClues(file))
        return Refuse("Couldn't SAVE Player_AI data!\n");
    if (m_memory) {
        PlatByteWriter out;
        m_memory->Write(out);
        if (!PieceFile::Write(file, out))
            return Refuse("Couldn't SAVE SuspectType array!\n");
        if (!m_queue || !m_queue->Save(file))
            return false;
    }
    // Where the player stands in the loaded area is always a place to return to.
    const bool standing = GetOwner() != nullptr;
    State state = Capture();
    state.reserved[kLostTurnByte] = m_lostTurn;
    if (!standing && (GetLastX() == -1 || GetLastY() == -1))
        state.reserved[kNoPlaceByte] = kNoPlace;
    else if (GetX() < kNoLocationBelow && GetY() < kNoLocationBelow)
        state.reserved[kNoPlaceByte] = kLowPlace;
    state.reserved[kFacingByte] = static_cast<uint8_t>(GetFacing());
    state.reserved[kDogOwnerByte] = m_dogOwnerMark;
    if (m_droppedRare.id >= 0) {
        state.reserved[kDroppedRareByte] = static_cast<uint8_t>(m_droppedRare.id + 1);
        state.reserved[kDroppedRareAreaByte] = static_cast<uint8_t>(m_droppedRare.area);
    }
    PlatByteWriter fields;
    state.WriteFields(fields, false);
    if (!PieceFile::Write(file, fields))
        return Refuse("Couldn't SAVE Player_AI data!\n");
    if (!WriteLists(file))
        return false;
    PlatByteWriter tail;
    state.WriteTail(tail);
    tail.I32(GetX());
    tail.I32(GetY());
    if (!PieceFile::Write(file, tail))
        return Refuse("Couldn't SAVE Player_AI data!\n");
    return true;
}

bool Player_AI::Load(NSysFile& file)
{
    // The brain reads its own piece first; a later refusal puts it back.
    NSysMemFile brainBefore;
    if (m_brain) {
        if (!m_brain->Save(brainBefore))
            return Refuse("Couldn't LOAD Brain!\n");
        if (!m_brain->Load(file))
            return Refuse("Couldn't LOAD Brain!\n");
    }
    const auto refuse = [&](const char* line) {
        // The copy was written just now in memory; should it not read back,
        // the brain keeps the loaded piece, and the log says so.
        if (m_brain) {
            brainBefore.Seek(0, NSysFile::begin);
            if (!m_brain->Load(brainBefore))
                NSysLog("ERROR: Player_AI: the brain could not be put back.\n");
        }
        return Refuse(line);
    };
    State state = Capture();
    if (!ReadClues(file, state))
        return refuse("Couldn't LOAD Player_AI clue table!\n");
    SuspectMemory memory;
    AIActionQueue queue;
    if (m_memory) {
        std::vector<uint8_t> bytes;
        const bool read = PieceFile::Read(file, SuspectMemory::kSize, bytes);
        PlatByteReader in(bytes);
        if (!read || !memory.Read(in))
            return refuse("Couldn't LOAD SuspectType array!\n");
        if (!queue.Load(file))
            return refuse(nullptr);
    }
    if (!state.ReadFields(file, false))
        return refuse("Couldn't LOAD Player_AI data!\n");
    if (!ReadLists(file, state))
        return refuse(nullptr);
    std::vector<int32_t> position(2);
    if (!state.ReadTail(file, position) || !InLevelRange(position[0]) || !InLevelRange(position[1]))
        return refuse("Couldn't LOAD Player_AI data!\n");
    state.lostTurn = state.reserved[kLostTurnByte] != 0 ? 1 : 0;
    const uint8_t place = state.reserved[kNoPlaceByte];
    const int32_t facing = state.reserved[kFacingByte];
    const bool dogOwner = state.reserved[kDogOwnerByte] != 0;
    const DroppedPiece dropped{state.reserved[kDroppedRareByte] - 1, state.reserved[kDroppedRareAreaByte]};
    // Each spare byte has been taken into the player now.
    state.reserved = {};
    const int32_t x = position[0];
    const int32_t y = position[1];

    Apply(state);
    MarkDogOwner(dogOwner);
    // Anything but a rare piece in an area, or in none, is no dropped piece.
    const bool rare = dropped.id >= 0 && dropped.id < kComponents && dropped.id % 3 == 0;
    m_droppedRare = rare && IsAreaOrNone(dropped.area) ? dropped : DroppedPiece{};
    if (m_memory) {
        *m_memory = memory;
        *m_queue = queue;
    }
    // The stored position is where the player is placed again when its area
    // is loaded, so the location is that area's: without it the position
    // would never be used, and every loaded player would go to a start tile.
    SetPosition(x, y, 0);
    if (facing >= 1 && facing <= kFacings)
        SetFacing(facing, false);
    if ((place != 0 && place != kLowPlace) || (place == 0 && x < kNoLocationBelow && y < kNoLocationBelow))
        SetLastLocation(-1, -1, GetLastArea());
    else
        SetLastLocation(x, y, PlayerArea());
    return true;
}

bool Player_AI::WriteSynch(NSysFile& file)
{
    if (!WriteClues(file))
        return Refuse("Couldn't SAVE Player_AI synch data!\n");
    const State state = Capture();
    PlatByteWriter fields;
    state.WriteFields(fields, true);
    if (!PieceFile::Write(file, fields) || !WriteLists(file))
        return Refuse("Couldn't SAVE Player_AI synch data!\n");
    PlatByteWriter tail;
    state.WriteTail(tail);
    tail.I32(GetLastX());
    tail.I32(GetLastY());
    tail.I32(GetX());
    tail.I32(GetY());
    tail.I32(GetZ());
    if (!PieceFile::Write(file, tail))
        return Refuse("Couldn't SAVE Player_AI synch data!\n");
    return true;
}

bool Player_AI::ParseSynch(NSysFile& file, State& state, std::vector<int32_t>& points) const
{
    if (!ReadClues(file, state))
        return Refuse("Couldn't LOAD Player_AI synch clue table!\n");
    if (!state.ReadFields(file, true))
        return Refuse("Couldn't LOAD Player_AI synch data!\n");
    if (!ReadLists(file, state))
        return false;
    points.assign(5, 0);
    if (!state.ReadTail(file, points) || !std::all_of(points.begin(), points.end(), InLevelRange))
        return Refuse("Couldn't LOAD Player_AI synch data!\n");
    return true;
}

bool Player_AI::CheckSynch(NSysFile& file) const
{
    State state = Capture();
    std::vector<int32_t> points;
    return ParseSynch(file, state, points);
}

bool Player_AI::ReadSynch(NSysFile& file)
{
    State state = Capture();
    std::vector<int32_t> points;
    if (!ParseSynch(file, state, points))
        return false;

    Apply(state);
    SetLastLocation(points[0], points[1], GetLastArea());
    // In a world the footprint moves along.
    if (GetOwner())
        MoveTo(points[2], points[3], points[4]);
    else
        SetPosition(points[2], points[3], points[4]);
    SetMotionState(motionIdle, false);
    return true;
}
