#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "World/PathNode.h"
#include "World/RufkinObject.h"

class PathPointList;
class WalkGrid;

// Finds a walk over the walk grid for one object from its tile to a goal tile,
// testing the object's whole footprint at every tile: a best-first search over
// eight neighbours, always expanding the open tile of least estimate (the
// newest among equals), cut short by two stall rules, that falls back to the
// tile nearest the goal when the goal cannot be reached.
//
// The open tiles are kept in a heap and every tile's node is found through an
// index over the searched window, so a search costs about n log n in the tiles
// it reaches; the order of expansion, and with it every path, is that of the
// sorted open list the search is defined by.
//
// Nodes are recycled through one pool for the program: the nodes of a search
// go back to it when the next search is set up. One finder serves the program;
// it runs on the main thread.
class PathFinder {
public:
    using Footprint = RufkinObject::Footprint;

    struct Step {
        int32_t dx;
        int32_t dy;
        int32_t cost;
    };
    // The neighbours in the order in which they are visited.
    static constexpr std::array<Step, 8> kSteps{{
        {-1, -1, 45},
        {0, -1, 32},
        {1, -1, 45},
        {1, 0, 32},
        {1, 1, 45},
        {0, 1, 32},
        {-1, 1, 45},
        {-1, 0, 32},
    }};
    // The largest distance in tiles on either axis that a search goes from
    // its start.
    static constexpr int32_t kWindow = 500;

    // The finder, made on first use.
    static PathFinder& Get();
    // The program's end of the finder: its nodes back to the pool, then the
    // finder and every pooled node freed.
    static void Destroy();
    // Nodes that the pool holds, in use or free, and whether a finder exists.
    static int32_t GetNodeCount() noexcept;
    static bool Exists() noexcept;

    PathFinder() = default;
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;
    ~PathFinder();

    // Prepares a search for the object from the start tile to the goal tile
    // (grid-relative; the start may lie outside the grid), returning the
    // previous search's nodes to the pool. A null grid is one without tiles.
    void Setup(const RufkinObject& object, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
               const WalkGrid* grid);
    // The same for an object given by its footprint, and its name for the log.
    void Setup(const Footprint& footprint, const char* name, int32_t startX, int32_t startY, int32_t goalX,
               int32_t goalY, const WalkGrid* grid);

    // Runs the search prepared by Setup and stores its path, goal first, in
    // path (ready even when no path was found). outX and outY, when both are
    // given, receive the tile that the path ends at. True when the path leads
    // to the goal or to a tile nearer the goal than the start.
    bool Search(PathPointList& path, int32_t* outX, int32_t* outY);

    // Shared with the tests' literal form of the search.
    // The estimate between two tiles: 32 per step along the longer axis and
    // 13 per step along the shorter; at most the int32 maximum.
    static int32_t Estimate(int64_t x1, int64_t y1, int64_t x2, int64_t y2) noexcept;
    // Whether the object may step onto tile x, y (inside the grid) by step i:
    // its footprint there is free and, for a diagonal step, both side tiles
    // beside the footprint are free.
    static bool CanEnter(const WalkGrid& grid, const Footprint& footprint, int32_t x, int32_t y, int32_t i) noexcept;
    static bool IsFootprintBlocked(const WalkGrid& grid, const Footprint& footprint, int32_t x, int32_t y) noexcept;
    // Stores the path that ends at node end into path, end first, down to the
    // node whose parent is start (or end itself when it is its own parent);
    // on the way, tiles where the footprint is blocked are left out. At most
    // limit nodes are walked.
    static void Emit(PathPointList& path, const PathNode* end, const PathNode* start, const WalkGrid& grid,
                     const Footprint& footprint, int32_t limit);

    // Where a search that did not reach the goal ends: the closest node to
    // the goal, or the start (made its own parent) when there is none or it
    // is not nearer the goal than the start; logs why. nearer tells which.
    static PathNode* FallBackEnd(PathNode* closest, PathNode* start, const PathNode& goal, const char* name,
                                 bool& nearer);

private:
    struct OpenEntry {
        int32_t h;
        uint32_t order;
        PathNode* node;
    };

    PathNode* TakeNode(int32_t x, int32_t y);
    void ReturnNodes();
    // The node of an in-window grid tile, or null.
    PathNode*& IndexAt(int32_t x, int32_t y);
    void PushOpen(PathNode* node);
    PathNode* PopOpen();
    bool Finish(PathNode* end, bool result, PathPointList& path, int32_t* outX, int32_t* outY);

    Footprint m_footprint;
    const char* m_name = "";
    const WalkGrid* m_grid = nullptr;
    PathNode* m_start = nullptr;
    PathNode* m_goal = nullptr;
    // Every node of the current search, for the pool.
    std::vector<PathNode*> m_nodes;
    std::vector<OpenEntry> m_open;
    uint32_t m_order = 0;
    int32_t m_closedCount = 0;
    // Nodes of the grid tiles within the window around the start: the index
    // rectangle's origin and size in tiles, the slots, and per slot the
    // search that wrote it, so that no search has to clear the index.
    int32_t m_indexX = 0;
    int32_t m_indexY = 0;
    int32_t m_indexWidth = 0;
    int32_t m_indexHeight = 0;
    std::vector<PathNode*> m_index;
    std::vector<uint32_t> m_indexStamp;
    uint32_t m_searchStamp = 0;
};
