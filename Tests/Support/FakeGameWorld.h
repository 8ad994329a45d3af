/*
 * Lets level objects run against a world and its controller in one object, since GetGameWorld
 * leads back to the same instance. A test sets the public members first, the query methods answer
 * from them, and the reporting methods append to calls. Some reports also keep the object's
 * pointer, which the test can compare afterwards.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "World/GameWorld.h"
#include "World/WalkGrid.h"
#include "World/WorldContainer.h"

class RufkinObject;

// A world container that is its own game controller: it answers the chase
// flag, a walk grid of its own, the area name and the current player, and
// records what level objects tell it, one line per call ("AddGoToPoint 16,32,0").
class FakeGameWorld : public WorldContainer, public GameWorld {
public:
    explicit FakeGameWorld(ObjectTypeSource* source = nullptr) : WorldContainer(source) {}

    GameWorld* GetGameWorld() override { return this; }

    bool IsChaseRunning() const override { return chaseRunning; }
    // Points into this object, so it must not be used after the world is gone.
    WalkGrid* GetWalkGrid() override { return &walkGrid; }
    // The pointer lasts until areaName changes or this object goes.
    const char* GetAreaName() const override { return areaName.c_str(); }
    RufkinObject* GetCurrentPlayerObject() override { return currentPlayer; }

    void AddPickable(RufkinObject* object) override;
    void AddInteractiveObject(RufkinObject* object) override;
    bool HasAreaSign(const RufkinObject* object) const override;
    void AddAreaSign(int32_t area, RufkinObject* object) override;
    void SetManhole(RufkinObject* object) override;
    void AddGoToPoint(int32_t x, int32_t y, int32_t z) override;
    void SetSuspectStartTile(RufkinObject* object) override;
    void AddStartTile(RufkinObject* object, int32_t list) override;
    void AddTrapStartTile(RufkinObject* object) override;
    void AddRedHerringStartTile(RufkinObject* object) override;
    void SetChaseStart(int32_t x, int32_t y) override;
    void SetChasePointA(int32_t x, int32_t y) override;
    void SetChasePointB(int32_t x, int32_t y) override;
    void AddChaseExit(int32_t area, int32_t x, int32_t y) override;
    void SetChaseSlotObject(RufkinObject* object, int32_t index) override;
    void SetNoPathObject(RufkinObject* object) override;
    void ClearPendingPick() override;

    bool chaseRunning = false;
    std::string areaName = "Area";
    // Null until a test sets it; not deleted here.
    RufkinObject* currentPlayer = nullptr;
    WalkGrid walkGrid;

    // Shared by the recording methods in call order, so a test can check the sequence as well as
    // the content.
    std::vector<std::string> calls;
    std::vector<RufkinObject*> pickables;
    std::vector<RufkinObject*> areaSigns;
    RufkinObject* noPathObject = nullptr;

private:
    // The defaults let one recorder serve reports of one, two or three numbers.
    void Record(const char* name, int32_t a, int32_t b = INT32_MIN, int32_t c = INT32_MIN);
};
