#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/WorldDog.h"
#include "Rules/WorldSuspect.h"
#include "Rules/WorldVillain.h"
#include "World/RufkinObject.h"

// The suspect, dog and villain as their own objects, recording their orders
// in calls: "WalkTo 40,50", "ClearPendingWalk", "SetMotionState 2 1",
// "StartGoToPoint 1"; "SetFollowTarget" with the target in followTarget;
// "SetVisible 1", "SetCurrentAction 6", "ReturnHome".
class FakeWorldSuspect : public RufkinObject, public WorldSuspect {
public:
    explicit FakeWorldSuspect(int32_t suspectId) : id(suspectId) {}

    RufkinObject* Object() override { return this; }
    bool WalkTo(int32_t x, int32_t y) override
    {
        calls.push_back("WalkTo " + std::to_string(x) + "," + std::to_string(y));
        return pathFound;
    }
    void ClearPendingWalk() override { calls.push_back("ClearPendingWalk"); }
    void SetMotionState(int32_t state, bool restart) override
    {
        calls.push_back("SetMotionState " + std::to_string(state) + " " + std::to_string(restart));
    }
    void StartGoToPoint(int32_t index) override { calls.push_back("StartGoToPoint " + std::to_string(index)); }

    int32_t id;
    bool pathFound = true;
    std::vector<std::string> calls;
};

class FakeWorldDog : public RufkinObject, public WorldDog {
public:
    RufkinObject* Object() override { return this; }
    void SetFollowTarget(RufkinObject* target) override
    {
        followTarget = target;
        calls.push_back("SetFollowTarget");
    }

    RufkinObject* followTarget = nullptr;
    std::vector<std::string> calls;
};

class FakeWorldVillain : public RufkinObject, public WorldVillain {
public:
    RufkinObject* Object() override { return this; }
    void SetVisible(bool visible) override { calls.push_back("SetVisible " + std::to_string(visible)); }
    void SetCurrentAction(int32_t action) override { calls.push_back("SetCurrentAction " + std::to_string(action)); }
    void ReturnHome() override { calls.push_back("ReturnHome"); }

    std::vector<std::string> calls;
};
