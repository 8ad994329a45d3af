#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Base/GameCounts.h"

class RufkinObject;

// What the current area's level objects report while the area is set up, by
// kind. The lists point into the area's objects, so they are dropped
// together whenever those objects go.
struct WorldAreaLists {
    struct AreaSign {
        int32_t area = 0;
        RufkinObject* sign = nullptr;
    };

    std::vector<RufkinObject*> pickables;
    // In seed-slot order.
    std::vector<RufkinObject*> interactiveObjects;
    // The generic start tiles, and those of the entry from each area.
    std::vector<RufkinObject*> startTiles;
    std::array<std::vector<RufkinObject*>, kAreas> entryTiles;
    RufkinObject* suspectStartTile = nullptr;
    std::vector<RufkinObject*> trapStartTiles;
    std::vector<RufkinObject*> redHerringStartTiles;
    std::vector<AreaSign> areaSigns;
    RufkinObject* manhole = nullptr;

    // The objects a pick animates: interactive objects, area signs and the
    // manhole, in an order that every build of the area gives alike.
    std::vector<RufkinObject*> Scenery() const
    {
        std::vector<RufkinObject*> scenery = interactiveObjects;
        for (const AreaSign& entry : areaSigns)
            scenery.push_back(entry.sign);
        if (manhole)
            scenery.push_back(manhole);
        std::erase(scenery, nullptr);
        return scenery;
    }
};
