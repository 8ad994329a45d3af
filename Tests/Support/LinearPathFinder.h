#pragma once

#include <cstdint>

#include "Sys/NSysArray.h"
#include "World/PathFinder.h"
#include "World/PathNode.h"

class PathPointList;
class WalkGrid;

// The path search written the plain way, as the reference the real finder is
// held to: a sorted linear open list, a linear closed list, and every tile
// looked up by walking both lists. Slow, and easy to check by reading.
class LinearPathFinder {
public:
    // How the search ended.
    enum class End { notRun, goal, nearStall, lateStall, exhausted };

    LinearPathFinder(const PathFinder::Footprint& footprint, const char* name, int32_t startX, int32_t startY,
                     int32_t goalX, int32_t goalY, const WalkGrid& grid);
    ~LinearPathFinder();
    LinearPathFinder(const LinearPathFinder&) = delete;
    LinearPathFinder& operator=(const LinearPathFinder&) = delete;

    // As PathFinder::Search; run once.
    bool Search(PathPointList& path, int32_t* outX, int32_t* outY);
    End GetEnd() const { return m_end; }

private:
    PathNode* NewNode(int32_t x, int32_t y);
    PathNode* Find(int32_t x, int32_t y) const;
    void InsertOpen(PathNode* node);
    bool Finish(PathNode* end, bool result, PathPointList& path, int32_t* outX, int32_t* outY);

    PathFinder::Footprint m_footprint;
    const char* m_name;
    const WalkGrid& m_grid;
    NSysArray<PathNode*> m_all;
    NSysArray<PathNode*> m_open;
    NSysArray<PathNode*> m_closed;
    PathNode* m_start;
    PathNode* m_goal;
    End m_end = End::notRun;
};
