#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/World.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/TestMachine.h"
#include "World/GamePoint.h"
#include "World/InteractiveObject.h"
#include "World/RedHerring.h"
#include "World/StationaryObject.h"
#include "World/TrapComponent.h"

// A seeded single-player game (a human at seat 0 to play, a computer at seat
// 1) standing in an area of the picks' tests: three interactive objects whose
// seed spots are seeded for seat 0 (the third picked by two kind-1 frame
// boxes at opposite corners), the area's suspect, two trap components on start tiles,
// two red herrings, signs to areas 1 and 3, a manhole (none in the twin) and
// a pickable animated object, each with a 32-pixel cube box, set apart along
// the world's x axis. The player stands at (16, 16).
class PickArea : public ::testing::Test {
public:
    static constexpr int32_t kBox = 32;

    explicit PickArea(bool withManhole = true);

    TestWorld& world() { return *m.world; }
    FakeWorldPlayer& player(int32_t seat = 0) { return *world().FakePlayer(seat); }
    AreaSeeding& seeding() { return world().Seeding(); }
    int32_t area() const { return m_area; }

    // Scrolls the view to centre the world point and returns its window point.
    GamePoint Aim(int32_t x, int32_t y, int32_t z);
    // The window point over the middle of an object's box.
    GamePoint AimAt(const RufkinObject& object);
    // Sets seat 0's spot k of the area.
    void Seed(int32_t k, int32_t kind, int32_t clue = 18) { seeding().SetSpot(m_area, 0, k, kind, clue); }

    TypeCatalog catalog;
    TestMachine m;
    std::vector<InteractiveObject*> interactive;
    FakeWorldSuspect* suspect = nullptr;
    std::vector<TrapComponent*> components;
    std::vector<RufkinObject*> startTiles;
    std::vector<RedHerring*> herrings;
    std::vector<StationaryObject*> signs;
    StationaryObject* manhole = nullptr;
    RufkinObject* animated = nullptr;

private:
    template <typename T>
    T* Put(T* object, const std::string& type, int32_t x, int32_t y);
    TypeDescription Type(const std::string& name, const char* className,
                         std::vector<std::pair<uint16_t, int32_t>> properties, bool pickBoxes = false) const;

    int32_t m_area = kNoArea;
};

// The same area without a manhole.
class ManholelessPickArea : public PickArea {
public:
    ManholelessPickArea() : PickArea(false) {}
};
