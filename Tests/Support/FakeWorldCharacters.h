#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Mobile_AI.h"
#include "AI/WorldDog.h"
#include "AI/WorldSuspect.h"
#include "AI/WorldVillain.h"
#include "World/GamePoint.h"
#include "World/RufkinObject.h"

// The suspect, dog and villain as their own objects, recording their orders
// in calls: "WalkTo 40,50", "ClearPendingWalk", "SetMotionState 2 1",
// "StartGoToPoint 1"; "SetFollowTarget" with the target in followTarget,
// "OnWalkPlanned"; "SetVisible 1", "SetCurrentAction 6", "ReturnHome",
// "AppearAt" ("AppearAt none" for null); the
// suspect's "StopIdleTalk" (voice line n is sample 200 + n); the dog, a
// mover of its own, "SetFollowTile 3,4", "PlanPathToFollowTile" (voice line
// n is sample 300 + n, manhole animations 40 down and 41 up). All are
// registered classes that the game controller makes from base objects; the
// suspect records "ChooseGoToPoint", and its pieces hold its id and
// position behind a tag.
class FakeWorldSuspect : public RufkinObject, public WorldSuspect {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeWorldSuspect, RufkinObject);

    explicit FakeWorldSuspect(int32_t suspectId = 0) : id(suspectId) {}

    bool IsSuspect() const override { return true; }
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
    void StopIdleTalk() override { calls.push_back("StopIdleTalk"); }
    void ResumeIdleTalk() override { calls.push_back("ResumeIdleTalk"); }
    int32_t PickVoiceSample(int32_t line) override { return 200 + line; }
    void SetSuspectId(int32_t suspectId) override { id = suspectId; }
    void SetKind(int32_t suspectKind) override { kind = suspectKind; }
    // It answers no questions: no decks.
    void ShuffleDecks(SharedRandom&) override {}
    void ChooseGoToPoint() override { calls.push_back("ChooseGoToPoint"); }
    bool Save(NSysFile& file) const override { return WritePiece(file); }
    bool Load(NSysFile& file) override { return ReadPiece(file); }
    bool WriteSynch(NSysFile& file) const override { return WritePiece(file); }
    bool ReadSynch(NSysFile& file) override { return ReadPiece(file); }
    // Reading without applying changes nothing.
    bool CheckSynch(NSysFile& file) const override
    {
        return const_cast<FakeWorldSuspect*>(this)->ReadPiece(file, false);
    }

    int32_t id;
    int32_t kind = 3;
    bool pathFound = true;
    std::vector<std::string> calls;

private:
    // Id, home area and position.
    bool WritePiece(NSysFile& file) const;
    bool ReadPiece(NSysFile& file, bool apply = true);
};

class FakeWorldDog : public Mobile_AI, public WorldDog {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeWorldDog, Mobile_AI);

    RufkinObject* Object() override { return this; }
    Mobile_AI* Mobile() override { return this; }
    void SetFollowTarget(RufkinObject* target) override
    {
        followTarget = target;
        calls.push_back("SetFollowTarget");
    }
    int32_t VoiceSample(int32_t n) override { return 300 + n; }
    void ManholeApproachPoint(GamePoint3& point) override { point = approach; }
    void ManholeExitPoint(GamePoint3& point) override { point = exit; }
    int32_t GetManholeDownAnimation() const override { return 40; }
    int32_t GetManholeUpAnimation() const override { return 41; }
    void SetGoingToPoint(bool going) override { goingToPoint = going; }
    void SetFollowTile(int32_t tileX, int32_t tileY) override
    {
        calls.push_back("SetFollowTile " + std::to_string(tileX) + "," + std::to_string(tileY));
    }
    bool PlanPathToFollowTile() override
    {
        calls.push_back("PlanPathToFollowTile");
        return true;
    }
    void OnWalkPlanned(int32_t, int32_t, Mobile_AI*) override { calls.push_back("OnWalkPlanned"); }
    bool IsGoingToPoint() const override { return goingToPoint; }
    void ClearGoingToPoint() override { goingToPoint = false; }
    Follow CurrentFollow() const override { return follow; }
    void ResumeFollow(const Follow& resumed) override { follow = resumed; }
    Gait CurrentGait() const override { return gait; }
    void ResumeGait(const Gait& resumed) override { gait = resumed; }

    RufkinObject* followTarget = nullptr;
    Follow follow;
    Gait gait;
    GamePoint3 approach{140, 240, 0};
    GamePoint3 exit{150, 250, 0};
    bool goingToPoint = false;
    std::vector<std::string> calls;
};

class FakeWorldVillain : public RufkinObject, public WorldVillain {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeWorldVillain, RufkinObject);

    RufkinObject* Object() override { return this; }
    void SetVisible(bool visible) override { calls.push_back("SetVisible " + std::to_string(visible)); }
    void SetCurrentAction(int32_t action) override { calls.push_back("SetCurrentAction " + std::to_string(action)); }
    void ReturnHome() override { calls.push_back("ReturnHome"); }
    void AppearAt(RufkinObject* object) override { calls.push_back(object ? "AppearAt" : "AppearAt none"); }
    void Hide() override { calls.push_back("Hide"); }

    std::vector<std::string> calls;
};
