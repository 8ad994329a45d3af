/*
 * Searches the grid for a path using plain sorted lists and linear lookups. The open list is
 * ordered by the estimate to the goal alone; the cost so far only decides which parent a tile
 * keeps. Steps, entry rules, the window, the fallback end and the path output come from
 * PathFinder, so the two can be compared. The constructor seeds the open list, so an object serves
 * one Search.
 */
#include "Support/LinearPathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "World/PathPointList.h"
#include "World/WalkGrid.h"

namespace {

// The estimate written out on its own, so the finder's is checked rather
// than copied: a diagonal step for each tile both axes still share, 45 each,
// then 32 for each straight step left; at most the int32 maximum.
int32_t Estimate(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    // 64-bit, so far-apart coordinates cannot overflow. For dx 5 and dy 2 there are 2 diagonal and
    // 3 straight steps: 90 + 96 = 186.
    const int64_t dx = std::llabs(x2 - x1);
    const int64_t dy = std::llabs(y2 - y1);
    const int64_t diagonal = std::min(dx, dy);
    const int64_t straight = std::max(dx, dy) - diagonal;
    return int32_t(std::min<int64_t>(45 * diagonal + 32 * straight, std::numeric_limits<int32_t>::max()));
}

}  // namespace

LinearPathFinder::LinearPathFinder(const PathFinder::Footprint& footprint, const char* name, int32_t startX,
                                   int32_t startY, int32_t goalX, int32_t goalY, const WalkGrid& grid)
    : m_footprint(footprint), m_name(name), m_grid(grid)
{
    // The goal's node stays out of both lists during the search; Search recognises the tile by its
    // coordinates.
    m_goal = NewNode(goalX, goalY);
    m_start = NewNode(startX, startY);
    m_start->h = Estimate(startX, startY, goalX, goalY);
    m_start->f = m_start->h;
    m_open.Add(m_start);
}

LinearPathFinder::~LinearPathFinder()
{
    // m_all owns the nodes; the open and closed lists only point to them.
    for (PathNode* node : m_all)
        delete node;
}

bool LinearPathFinder::Search(PathPointList& path, int32_t* outX, int32_t* outY)
{
    int32_t best = std::numeric_limits<int32_t>::max();
    // Stays null when no neighbour of the start can be opened; the start itself is not counted in
    // best.
    PathNode* closest = nullptr;
    int32_t remembered = std::numeric_limits<int32_t>::max();
    bool late = false;
    int32_t nextCheck = 350;
    m_end = End::exhausted;

    while (!m_open.IsEmpty()) {
        PathNode* n = m_open[0];
        m_open.RemoveAt(0);
        m_closed.InsertAt(0, n);
        // Taken before the neighbours are added, so the count below leaves out tiles opened in
        // this pass; the first pass counts 1.
        const int32_t openCount = m_open.GetSize();
        for (int32_t i = 0; i < 8; ++i) {
            const PathFinder::Step& step = PathFinder::kSteps[i];
            const int64_t x = int64_t{n->x} + step.dx;
            const int64_t y = int64_t{n->y} + step.dy;
            if (x < 0 || y < 0 || x >= m_grid.GetWidth() || y >= m_grid.GetHeight())
                continue;
            // Tested before CanEnter and the window, so a goal on a blocked tile is still reached
            // from a neighbour.
            if (x == m_goal->x && y == m_goal->y) {
                m_goal->parent = n;
                m_closed.InsertAt(0, m_goal);
                m_end = End::goal;
                return Finish(m_goal, true, path, outX, outY);
            }
            if (!PathFinder::CanEnter(m_grid, m_footprint, int32_t(x), int32_t(y), i))
                continue;
            // Measured from the start on each axis; a tile exactly kWindow away is still allowed.
            if (std::llabs(x - m_start->x) > PathFinder::kWindow || std::llabs(y - m_start->y) > PathFinder::kWindow)
                continue;
            const int32_t g = n->g + step.cost;
            if (PathNode* known = Find(int32_t(x), int32_t(y))) {
                // A cheaper way rewrites the node where it is, closed or open. Its h does not
                // change, so its place in the open list stays right, and a closed node is not
                // opened again.
                if (g < known->g) {
                    known->parent = n;
                    known->g = g;
                    known->f = int32_t(std::min<int64_t>(int64_t{known->h} + g, std::numeric_limits<int32_t>::max()));
                }
                continue;
            }
            PathNode* node = NewNode(int32_t(x), int32_t(y));
            node->g = g;
            node->h = Estimate(x, y, m_goal->x, m_goal->y);
            node->f = int32_t(std::min<int64_t>(int64_t{node->h} + g, std::numeric_limits<int32_t>::max()));
            node->parent = n;
            // Strictly less, so among equal estimates the first tile found stays the closest.
            if (node->h < best) {
                best = node->h;
                closest = node;
            }
            InsertOpen(node);
        }
        const int32_t count = openCount + m_closed.GetSize();
        // Near the goal, an estimate that is the same at 75 and at 125 tiles ends the search. The
        // count can grow by up to 8 a pass and step over either mark; if 75 is missed, remembered
        // keeps its maximum and the test at 125 cannot match.
        if (best < 128) {
            if (count == 75) {
                remembered = best;
            } else if (count == 125 && best == remembered) {
                m_end = End::nearStall;
                break;
            }
        }
        // From 200 tiles on, progress is checked at 350, 500, 650 and so on; a best estimate
        // unchanged since the last check ends the search.
        if (late) {
            if (count >= nextCheck) {
                if (best == remembered) {
                    m_end = End::lateStall;
                    break;
                }
                remembered = best;
                nextCheck += 150;
            }
        } else if (count >= 200) {
            late = true;
            remembered = best;
            nextCheck = 350;
        }
    }

    m_closed.InsertAt(0, m_goal);
    bool nearer;
    // FallBackEnd also sets nearer, which becomes the result, so Search can return true without
    // reaching the goal; m_end tells the cases apart.
    PathNode* end = PathFinder::FallBackEnd(closest, m_start, *m_goal, m_name, nearer);
    return Finish(end, nearer, path, outX, outY);
}

PathNode* LinearPathFinder::NewNode(int32_t x, int32_t y)
{
    PathNode* node = new PathNode();
    node->x = x;
    node->y = y;
    m_all.Add(node);
    return node;
}

PathNode* LinearPathFinder::Find(int32_t x, int32_t y) const
{
    for (PathNode* node : m_open) {
        if (node->x == x && node->y == y)
            return node;
    }
    for (PathNode* node : m_closed) {
        if (node->x == x && node->y == y)
            return node;
    }
    return nullptr;
}

void LinearPathFinder::InsertOpen(PathNode* node)
{
    int32_t i = 0;
    // Stops at the first equal estimate, so a new node goes ahead of its equals: 96 put into 64,
    // 96, 128 lands at index 1. Changing this changes which tile is expanded next.
    while (i < m_open.GetSize() && m_open[i]->h < node->h)
        ++i;
    m_open.InsertAt(i, node);
}

bool LinearPathFinder::Finish(PathNode* end, bool result, PathPointList& path, int32_t* outX, int32_t* outY)
{
    // The end tile is reported only when both pointers are given.
    if (outX && outY) {
        *outX = end->x;
        *outY = end->y;
    }
    // The last argument counts every node made, start and goal included.
    PathFinder::Emit(path, end, m_start, m_grid, m_footprint, m_all.GetSize());
    return result;
}
