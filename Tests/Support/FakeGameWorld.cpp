/*
 * Level objects' reports become text lines in calls, and where a test or a later query needs the
 * object itself, its pointer is kept as well. Pointers are stored as given and not deleted here.
 * Of what is stored, only areaSigns is read back here, by HasAreaSign.
 */
#include "Support/FakeGameWorld.h"

#include <algorithm>

// INT32_MIN marks b or c as absent, so SetChaseStart(16, 32) gives "SetChaseStart 16,32" while a
// lone area gives "AddAreaSign 3". A real coordinate of INT32_MIN in b or c would be left out of
// the line.
void FakeGameWorld::Record(const char* name, int32_t a, int32_t b, int32_t c)
{
    std::string line = name;
    line += ' ';
    line += std::to_string(a);
    for (int32_t value : {b, c}) {
        if (value != INT32_MIN) {
            line += ',';
            line += std::to_string(value);
        }
    }
    calls.push_back(line);
}

void FakeGameWorld::AddPickable(RufkinObject* object)
{
    pickables.push_back(object);
    calls.push_back("AddPickable");
}

void FakeGameWorld::AddInteractiveObject(RufkinObject*)
{
    calls.push_back("AddInteractiveObject");
}

// Matches by pointer, whatever area the sign was added for.
bool FakeGameWorld::HasAreaSign(const RufkinObject* object) const
{
    return std::find(areaSigns.begin(), areaSigns.end(), object) != areaSigns.end();
}

// The area goes to the log only; adding the same object twice stores it twice.
void FakeGameWorld::AddAreaSign(int32_t area, RufkinObject* object)
{
    areaSigns.push_back(object);
    Record("AddAreaSign", area);
}

void FakeGameWorld::SetManhole(RufkinObject*)
{
    calls.push_back("SetManhole");
}
void FakeGameWorld::AddGoToPoint(int32_t x, int32_t y, int32_t z)
{
    Record("AddGoToPoint", x, y, z);
}
void FakeGameWorld::SetSuspectStartTile(RufkinObject*)
{
    calls.push_back("SetSuspectStartTile");
}
void FakeGameWorld::AddStartTile(RufkinObject*, int32_t list)
{
    Record("AddStartTile", list);
}
void FakeGameWorld::AddTrapStartTile(RufkinObject*)
{
    calls.push_back("AddTrapStartTile");
}
void FakeGameWorld::AddRedHerringStartTile(RufkinObject*)
{
    calls.push_back("AddRedHerringStartTile");
}
void FakeGameWorld::SetChaseStart(int32_t x, int32_t y)
{
    Record("SetChaseStart", x, y);
}
void FakeGameWorld::SetChasePointA(int32_t x, int32_t y)
{
    Record("SetChasePointA", x, y);
}
void FakeGameWorld::SetChasePointB(int32_t x, int32_t y)
{
    Record("SetChasePointB", x, y);
}
void FakeGameWorld::AddChaseExit(int32_t area, int32_t x, int32_t y)
{
    Record("AddChaseExit", area, x, y);
}
void FakeGameWorld::SetChaseSlotObject(RufkinObject*, int32_t index)
{
    Record("SetChaseSlotObject", index);
}

void FakeGameWorld::SetNoPathObject(RufkinObject* object)
{
    noPathObject = object;
    calls.push_back("SetNoPathObject");
}

void FakeGameWorld::ClearPendingPick()
{
    calls.push_back("ClearPendingPick");
}
