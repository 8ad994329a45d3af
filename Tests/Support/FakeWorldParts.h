/*
 * Stands in for the chase and the draw layer so that tests can see what the world asked of them.
 * Each fake turns the calls that matter into short texts in its own log, in the order they came,
 * and answers queries from public members that a test fills in. The two logs are separate, so they
 * show no order between chase calls and draw calls.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "AI/WorldChase.h"
#include "Rules/WorldOverlay.h"
#include "World/GamePoint.h"
#include "World/IsoObject.h"
#include "World/WorldContainer.h"

// The chase and draw layer of a game in plain members, recording in
// calls: "Start 1,2", "OnClick 1,2", "ResolveCaught", "ResolveGetaway", "Update", "SetChasePointA 1,2", "AddExit 3
// 1,2", "SetSlotObject 4"; "ForgetArea"; "SetRect 0,0,640,424", "Draw 3" (the draw list's length).
class FakeWorldChase : public WorldChase {
public:
    void Start(int32_t x, int32_t y) override
    {
        calls.push_back("Start " + std::to_string(x) + "," + std::to_string(y));
    }
    void ResolveCaught() override { calls.push_back("ResolveCaught"); }
    void ResolveGetaway() override { calls.push_back("ResolveGetaway"); }
    void OnClick(int32_t x, int32_t y) override
    {
        calls.push_back("OnClick " + std::to_string(x) + "," + std::to_string(y));
    }
    void Update() override { calls.push_back("Update"); }
    // Queries such as this one leave no entry in calls, so a log compared in a test holds only
    // commands.
    GamePoint CentrePoint() const override { return centre; }
    void SetChasePointA(int32_t x, int32_t y) override
    {
        calls.push_back("SetChasePointA " + std::to_string(x) + "," + std::to_string(y));
    }
    void SetChasePointB(int32_t x, int32_t y) override
    {
        calls.push_back("SetChasePointB " + std::to_string(x) + "," + std::to_string(y));
    }
    // Logs the exit without storing it in exits, so ExitTo finds only what a test has put there
    // itself.
    void AddExit(int32_t area, int32_t x, int32_t y) override
    {
        calls.push_back("AddExit " + std::to_string(area) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // For an area without an entry, point keeps the value the caller gave it and the answer is
    // false.
    bool ExitTo(int32_t area, GamePoint& point) const override
    {
        const auto found = exits.find(area);
        if (found == exits.end())
            return false;
        point = found->second;
        return true;
    }
    // The object is dropped and only the index is logged, so setting and clearing a slot read
    // alike.
    void SetSlotObject(RufkinObject*, int32_t index) override
    {
        calls.push_back("SetSlotObject " + std::to_string(index));
    }
    void ForgetArea() override { calls.push_back("ForgetArea"); }

    GamePoint centre;
    // The exits ExitTo answers, by area.
    std::map<int32_t, GamePoint> exits;
    std::vector<std::string> calls;
};

// Keeps the draw rectangle and copies the draw list on each Draw, without drawing.
class FakeWorldOverlay : public WorldOverlay {
public:
    PlatRect Rect() const override { return rect; }
    // Hands back the rectangle it replaces, so a caller can put it back later.
    PlatRect SetRect(const PlatRect& r) override
    {
        const PlatRect old = rect;
        rect = r;
        calls.push_back("SetRect " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                        std::to_string(r.right) + "," + std::to_string(r.bottom));
        return old;
    }
    // Follows the list from its head through GetNext, so the copy keeps draw order. It holds plain
    // pointers that own nothing: compare them freely, but use an object only while it lives.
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
