#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "World/GamePoint.h"
#include "World/GameWorld.h"
#include "World/WalkGrid.h"
#include "World/WorldContainer.h"

class NSysDataDrive;
class ObjectTypeSource;

// Reads an area's level back the way the game sets an area up (the level
// read, the walk grid built, every object's property codes applied and the
// object registered), counts what the objects tell the game controller, and
// checks it against what the park promises of an area.
class SampleAreaCheck : public WorldContainer, public GameWorld {
public:
    explicit SampleAreaCheck(ObjectTypeSource* source) : WorldContainer(source) {}

    // Loads the level of area from pack and sets it up; the problems found,
    // each a line of text, none for a sound area.
    std::vector<std::string> Check(int32_t area, NSysDataDrive& pack);

    GameWorld* GetGameWorld() override { return this; }
    bool IsChaseRunning() const override { return false; }
    WalkGrid* GetWalkGrid() override { return &m_walkGrid; }
    const char* GetAreaName() const override { return GetName(); }
    RufkinObject* GetCurrentPlayerObject() override { return nullptr; }

    void AddPickable(RufkinObject*) override { ++m_pickables; }
    void AddInteractiveObject(RufkinObject*) override { ++m_interactiveObjects; }
    bool HasAreaSign(const RufkinObject* object) const override;
    void AddAreaSign(int32_t area, RufkinObject* object) override;
    void SetManhole(RufkinObject*) override { ++m_manholes; }
    void AddGoToPoint(int32_t, int32_t, int32_t) override { ++m_goToPoints; }
    void SetSuspectStartTile(RufkinObject*) override { ++m_suspectStartTiles; }
    void AddStartTile(RufkinObject* object, int32_t list) override;
    void AddTrapStartTile(RufkinObject*) override { ++m_trapStartTiles; }
    void AddRedHerringStartTile(RufkinObject*) override { ++m_redHerringStartTiles; }
    void SetChaseStart(int32_t x, int32_t y) override;
    void SetChasePointA(int32_t, int32_t) override { ++m_chasePoints; }
    void SetChasePointB(int32_t, int32_t) override { ++m_chasePoints; }
    void AddChaseExit(int32_t area, int32_t, int32_t) override { m_chaseExits.push_back(area); }
    void SetChaseSlotObject(RufkinObject*, int32_t) override { ++m_chaseSlots; }
    void SetNoPathObject(RufkinObject*) override {}
    void ClearPendingPick() override {}

private:
    void SetUp();
    std::vector<std::string> Compare(int32_t area) const;
    // The first point of the chase's circuit that no runner could walk to: a
    // line, or none when there is no chase start to run around.
    std::vector<std::string> CheckChaseCircuit() const;

    WalkGrid m_walkGrid;
    int32_t m_pickables = 0;
    int32_t m_interactiveObjects = 0;
    std::vector<std::pair<int32_t, const RufkinObject*>> m_areaSigns;
    int32_t m_manholes = 0;
    int32_t m_goToPoints = 0;
    int32_t m_suspectStartTiles = 0;
    int32_t m_startTiles = 0;
    std::array<int32_t, 9> m_entryTiles{};
    int32_t m_trapStartTiles = 0;
    int32_t m_redHerringStartTiles = 0;
    int32_t m_chasePoints = 0;
    bool m_hasChaseStart = false;
    GamePoint m_chaseStart;
    std::vector<int32_t> m_chaseExits;
    int32_t m_chaseSlots = 0;
};
