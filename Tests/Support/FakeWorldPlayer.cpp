/*
 * Holds the parts of the fake player that do more than forward a call: giving it a brain, its
 * saved piece, and the return from a chase. WritePiece and ReadPiece must name the same fields in
 * the same order and widths, since the bytes carry no field names.
 */
#include "Support/FakeWorldPlayer.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Support/FakePiece.h"

// The maker is ignored and no brain is built. Kinds 0 to 2 set the budget's brain flag; others,
// such as 3 or -1, clear it, and brainKind keeps the number either way.
void FakeWorldPlayer::CreateBrain(int32_t kind, const BrainMaker&)
{
    budget.brain = kind >= 0 && kind < 3;
    brainKind = kind;
}

bool FakeWorldPlayer::WritePiece(NSysFile& file) const
{
    if (failWrites)
        return false;
    PlatByteWriter out;
    out.I32(slot);
    out.I8(budget.movePoints);
    out.I32(budget.timeLeft);
    out.I32(budget.snacks);
    // The count goes ahead of the ids so that the reader knows how many follow.
    out.U8(static_cast<uint8_t>(holdings.components.size()));
    for (int32_t id : holdings.components)
        out.I32(id);
    out.I32(walk.routeArea);
    out.I8(turn.chaosSpinPending);
    out.U8(walk.cameByManhole ? 1 : 0);
    out.I32(GetLastX());
    out.I32(GetLastY());
    out.I32(GetLastArea());
    out.I32(GetX());
    out.I32(GetY());
    out.I32(GetZ());
    return FakePiece::Write(file, FakePiece::kPlayerTag, out);
}

bool FakeWorldPlayer::ReadPiece(NSysFile& file, bool apply)
{
    std::vector<uint8_t> bytes;
    if (!FakePiece::Read(file, FakePiece::kPlayerTag, bytes))
        return false;
    PlatByteReader in(bytes);
    const int32_t readSlot = in.I32();
    const int8_t points = in.I8();
    const int32_t time = in.I32();
    const int32_t snackCount = in.I32();
    const uint8_t held = in.U8();
    std::vector<int32_t> ids;
    // Reads at most three ids even when the count is larger: a count of 5 stops after three, and
    // the check below then refuses the piece.
    for (uint8_t i = 0; i < held && i < 3; ++i)
        ids.push_back(in.I32());
    const int32_t route = in.I32();
    const int8_t chaos = in.I8();
    const uint8_t manhole = in.U8();
    const int32_t lastX = in.I32(), lastY = in.I32(), lastArea = in.I32();
    const int32_t x = in.I32(), y = in.I32(), z = in.I32();
    // Everything is read and checked before a member changes, so a refused piece leaves the player
    // as it was.
    if (in.Failed() || held > 3 || readSlot < 0 || readSlot > 3 || chaos < 0 || chaos > 1 || manhole > 1)
        return false;
    if (!apply)
        return true;
    slot = readSlot;
    budget.movePoints = points;
    budget.timeLeft = time;
    budget.snacks = snackCount;
    holdings.components = ids;
    walk.routeArea = route;
    turn.chaosSpinPending = chaos;
    walk.cameByManhole = manhole != 0;
    SetLastLocation(lastX, lastY, lastArea);
    SetPosition(x, y, z);
    return true;
}

void FakeWorldPlayer::ReturnToChaseStart()
{
    // The move comes first, so the player already stands at its return point, at height 0, when
    // the turn is told.
    MoveTo(GetReturnX(), GetReturnY(), 0);
    turn.ReturnToChaseStart();
}
