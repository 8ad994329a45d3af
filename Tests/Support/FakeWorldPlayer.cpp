#include "Support/FakeWorldPlayer.h"

#include <algorithm>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Support/FakePiece.h"

bool FakeWorldPlayer::WalkTo(int32_t x, int32_t y)
{
    if (pathFound)
        calls.push_back("WalkTo " + std::to_string(x) + "," + std::to_string(y));
    return pathFound;
}

void FakeWorldPlayer::SetMotionState(int32_t state, bool restart)
{
    motionState = state;
    calls.push_back("SetMotionState " + std::to_string(state) + " " + std::to_string(restart));
}

void FakeWorldPlayer::SetGoalState(int32_t goal)
{
    goalState = goal;
    Record("SetGoalState", goal);
}

void FakeWorldPlayer::SetExitArea(int32_t area)
{
    exitArea = area;
    Record("SetExitArea", area);
}

bool FakeWorldPlayer::AddSnacks(int32_t delta)
{
    Record("AddSnacks", delta);
    if (budget.snacks + delta > maxSnacks)
        return false;
    budget.snacks += delta;
    return true;
}

void FakeWorldPlayer::SetSnacks(int32_t count)
{
    budget.snacks = count;
    Record("SetSnacks", count);
}

void FakeWorldPlayer::DropTrapComponent(int32_t slot, bool remote)
{
    calls.push_back("DropTrapComponent " + std::to_string(slot) + " " + std::to_string(remote));
}

void FakeWorldPlayer::AskCurrentSuspect(int32_t suspect) { Record("AskCurrentSuspect", suspect); }

void FakeWorldPlayer::MarkExplored(int32_t area)
{
    explored.insert(area);
    Record("MarkExplored", area);
}

void FakeWorldPlayer::AddClue(int32_t clue)
{
    found.insert(clue);
    Record("AddClue", clue);
}

void FakeWorldPlayer::AddClueHotspot(int32_t spot, int32_t area)
{
    calls.push_back("AddClueHotspot " + std::to_string(spot) + " " + std::to_string(area));
}

void FakeWorldPlayer::AddSnackHotspot(int32_t spot, int32_t area)
{
    calls.push_back("AddSnackHotspot " + std::to_string(spot) + " " + std::to_string(area));
}

bool FakeWorldPlayer::AddTrapComponent(int32_t id, int32_t)
{
    Record("AddTrapComponent", id);
    if (components.size() >= 3)
        return false;
    components.push_back(id);
    return true;
}

bool FakeWorldPlayer::HasRarePiece() const
{
    return !components.empty() && components.front() % 3 == 0;
}

int32_t FakeWorldPlayer::ComponentInSlot(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < components.size() ? components[static_cast<size_t>(index)] : -1;
}

bool FakeWorldPlayer::HasComponent(int32_t id) const
{
    return std::find(components.begin(), components.end(), id) != components.end();
}

void FakeWorldPlayer::SetGoingToManhole(int32_t x, int32_t y)
{
    calls.push_back("SetGoingToManhole " + std::to_string(x) + "," + std::to_string(y));
}

void FakeWorldPlayer::SetCameByManhole(bool came)
{
    cameByManhole = came;
    Record("SetCameByManhole", came ? 1 : 0);
}

void FakeWorldPlayer::SendMoveTo(int32_t x, int32_t y)
{
    calls.push_back("SendMoveTo " + std::to_string(x) + "," + std::to_string(y));
}

void FakeWorldPlayer::CreateBrain(int32_t kind, const BrainMaker&)
{
    budget.brain = kind >= 0 && kind < 3;
    brainKind = kind;
}

void FakeWorldPlayer::SetBrainEngine(TurnState* engine)
{
    brainEngine = engine;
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
    out.U8(static_cast<uint8_t>(components.size()));
    for (int32_t id : components)
        out.I32(id);
    out.I32(routeArea);
    out.I8(chaosSpinPending);
    out.U8(cameByManhole ? 1 : 0);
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
    for (uint8_t i = 0; i < held && i < 3; ++i)
        ids.push_back(in.I32());
    const int32_t route = in.I32();
    const int8_t chaos = in.I8();
    const uint8_t manhole = in.U8();
    const int32_t lastX = in.I32(), lastY = in.I32(), lastArea = in.I32();
    const int32_t x = in.I32(), y = in.I32(), z = in.I32();
    if (in.Failed() || held > 3 || readSlot < 0 || readSlot > 3 || chaos < 0 || chaos > 1 || manhole > 1)
        return false;
    if (!apply)
        return true;
    slot = readSlot;
    budget.movePoints = points;
    budget.timeLeft = time;
    budget.snacks = snackCount;
    components = ids;
    routeArea = route;
    chaosSpinPending = chaos;
    cameByManhole = manhole != 0;
    SetLastLocation(lastX, lastY, lastArea);
    SetPosition(x, y, z);
    return true;
}

void FakeWorldPlayer::ReturnToChaseStart()
{
    MoveTo(GetReturnX(), GetReturnY(), 0);
    calls.push_back("ReturnToChaseStart");
}
