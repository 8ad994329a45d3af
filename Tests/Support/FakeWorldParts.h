#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Rules/WorldChase.h"
#include "Rules/WorldOverlay.h"
#include "Rules/WorldSeeding.h"
#include "World/IsoObject.h"
#include "World/WorldContainer.h"

// The chase, draw layer and seeding of a game in plain members, recording in
// calls: "Update", "SetChasePointA 1,2", "AddExit 3 1,2", "SetSlotObject 4";
// "SetRect 0,0,640,424", "Draw 3" (the draw list's length); "Seed",
// "SetSpot 3 1 4 0 7" (area, seat, index, kind, clue).
class FakeWorldChase : public WorldChase {
public:
    void Update() override { calls.push_back("Update"); }
    Point CentrePoint() const override { return centre; }
    void SetChasePointA(int32_t x, int32_t y) override
    {
        calls.push_back("SetChasePointA " + std::to_string(x) + "," + std::to_string(y));
    }
    void SetChasePointB(int32_t x, int32_t y) override
    {
        calls.push_back("SetChasePointB " + std::to_string(x) + "," + std::to_string(y));
    }
    void AddExit(int32_t area, int32_t x, int32_t y) override
    {
        calls.push_back("AddExit " + std::to_string(area) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void SetSlotObject(RufkinObject*, int32_t index) override
    {
        calls.push_back("SetSlotObject " + std::to_string(index));
    }

    Point centre;
    std::vector<std::string> calls;
};

class FakeWorldOverlay : public WorldOverlay {
public:
    PlatRect Rect() const override { return rect; }
    void SetRect(const PlatRect& r) override
    {
        rect = r;
        calls.push_back("SetRect " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                        std::to_string(r.right) + "," + std::to_string(r.bottom));
    }
    void Draw(WorldContainer& world) override
    {
        std::vector<IsoObject*> list;
        for (IsoObject* object = world.GetDrawHead(); object; object = object->GetNext())
            list.push_back(object);
        drawn.push_back(list);
        calls.push_back("Draw " + std::to_string(list.size()));
    }

    PlatRect rect;
    // The draw list at each Draw.
    std::vector<std::vector<IsoObject*>> drawn;
    std::vector<std::string> calls;
};

class FakeWorldSeeding : public WorldSeeding {
public:
    void Seed() override { calls.push_back("Seed"); }
    int32_t PlayerArea(int32_t seat) const override { return playerAreas.at(static_cast<size_t>(seat)); }
    void SetSpot(int32_t area, int32_t seat, int32_t index, int32_t kind, int32_t clue) override
    {
        calls.push_back("SetSpot " + std::to_string(area) + " " + std::to_string(seat) + " " + std::to_string(index) +
                        " " + std::to_string(kind) + " " + std::to_string(clue));
    }
    int32_t AreaSuspect(int32_t area) const override
    {
        return area >= 0 && area < 9 ? areaSuspects[static_cast<size_t>(area)] : -1;
    }

    std::array<int32_t, 4> playerAreas{3, 3, 3, 3};
    std::array<int32_t, 9> areaSuspects{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<std::string> calls;
};
