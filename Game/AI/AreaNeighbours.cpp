/*
 * Expands one row of a fixed nine-area table into an area's neighbour list and derives the other
 * areas as those that are neither the area itself nor in that list. Random draws then index the
 * neighbour list, so its order decides what a given draw yields.
 */
#include "AI/AreaNeighbours.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "AI/SharedRandom.h"

namespace {

struct MapEntry {
    std::initializer_list<int32_t> neighbours;
    bool manhole;
};

// The park's map; the order of each list is part of the rules.
const std::array<MapEntry, kAreas> kMap = {{
    {{1, 3, 8}, true},
    {{0, 4, 2}, false},
    {{1, 5, 6}, true},
    {{0, 4, 6}, false},
    {{1, 3, 5, 7}, false},
    {{2, 4, 8}, false},
    {{3, 7, 2}, true},
    {{4, 6, 8}, false},
    {{5, 7, 0}, true},
}};

}  // namespace

AreaNeighbours::AreaNeighbours(int32_t area) : m_area(area)
{
    // at() throws for an area outside the table, a negative one included.
    const MapEntry& entry = kMap.at(static_cast<size_t>(area));
    m_manhole = entry.manhole ? 1 : 0;
    m_neighbours.assign(entry.neighbours.begin(), entry.neighbours.end());
    for (int32_t other = 0; other < kAreas; ++other) {
        if (other != area && std::find(m_neighbours.begin(), m_neighbours.end(), other) == m_neighbours.end())
            m_others.push_back(other);
    }
}

int32_t AreaNeighbours::RandomNeighbour(bool manholeAllowed, SharedRandom& random) const
{
    // Area 0 lists 1, 3, 8 and has a manhole: without it the draw is over two entries, which
    // leaves out 8.
    const size_t count = HasManhole() && !manholeAllowed ? m_neighbours.size() - 1 : m_neighbours.size();
    return m_neighbours[random.Draw(static_cast<uint32_t>(count))];
}
