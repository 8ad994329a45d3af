#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/PlayerWalk.h"

// A player's walks in plain members. WalkTo answers pathFound; the calls go
// to the log it is given (see FakePlayerHoldings): "WalkTo 40,50" (only when
// a path was found), "SetMotionState 2 0" (state, restart), "SetExitArea 3",
// "GoToManhole", "SetGoingToManhole 10,20", "SetCameByManhole 1",
// "SendMoveTo 10,20", "FollowWalk 10,20 to 16,16" (only when a path was
// found). The manhole points answer approach and exit; CouldEndWalkAt answers
// endFits.
class FakePlayerWalk final : public PlayerWalk {
public:
    explicit FakePlayerWalk(std::vector<std::string>& calls) noexcept : m_calls(calls) {}
    FakePlayerWalk(const FakePlayerWalk&) = delete;
    FakePlayerWalk& operator=(const FakePlayerWalk&) = delete;

    bool WalkTo(int32_t x, int32_t y) override;
    int32_t MotionState() const override { return motionState; }
    void SetMotionState(int32_t state, bool restart) override;
    void SendMoveTo(int32_t x, int32_t y) override;
    bool FollowWalk(int32_t x, int32_t y, int32_t endX, int32_t endY) override;
    bool CouldEndWalkAt(int32_t, int32_t) override { return endFits; }
    void SetExitArea(int32_t area) override;
    void GoToManhole() override { m_calls.push_back("GoToManhole"); }
    ManholeApproach ManholeApproachPoint(const RufkinObject&) override { return approach; }
    ManholeExit ManholeExitPoint(const RufkinObject&) override { return exit; }
    void SetGoingToManhole(int32_t x, int32_t y) override;
    bool CameByManhole() const override { return cameByManhole; }
    void SetCameByManhole(bool came) override;
    int32_t GetRouteArea() const override { return routeArea; }
    void SetRouteArea(int32_t area) override { routeArea = area; }

    bool pathFound = true;
    bool endFits = true;
    int32_t motionState = kStanding;
    int32_t exitArea = -1;
    ManholeApproach approach{100, 200, 30, 31};
    ManholeExit exit{120, 220, false};
    bool cameByManhole = false;
    int32_t routeArea = 14;

private:
    std::vector<std::string>& m_calls;
};
