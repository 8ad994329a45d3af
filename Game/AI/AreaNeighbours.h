#pragma once

#include <cstdint>
#include <vector>

#include "Base/GameCounts.h"

class SharedRandom;

// One area's place on the park's map: the areas next to it and the others.
// In an area with a manhole link the last neighbour is the one the manhole
// leads to.
class AreaNeighbours {
public:
    // Area 0-8 of the park's table.
    explicit AreaNeighbours(int32_t area);

    int32_t Area() const noexcept { return m_area; }
    bool HasManhole() const noexcept { return m_manhole != 0; }
    const std::vector<int32_t>& Neighbours() const noexcept { return m_neighbours; }
    const std::vector<int32_t>& Others() const noexcept { return m_others; }

    // A draw among the neighbours; without the manhole allowed, a manhole
    // area's last neighbour is left out.
    int32_t RandomNeighbour(bool manholeAllowed, SharedRandom& random) const;

private:
    int32_t m_area;
    uint8_t m_manhole = 0;
    std::vector<int32_t> m_neighbours;
    std::vector<int32_t> m_others;
};
