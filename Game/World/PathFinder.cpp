/*
 * Looks for a walkable way for a footprint across a tile grid, expanding next the queued tile with
 * the least estimate to the goal; the cost walked so far picks parents but not the order. Setup
 * resets the state and queues the start, Search expands tiles until it meets the goal, runs out or
 * stalls, and Emit writes the parent chain from the end back toward the start. Without the goal,
 * FallBackEnd settles for the nearest tile found, if it improves on the start. One shared finder
 * and a node pool sit in g_state, and a search's nodes stay held until the next Setup or the
 * finder's end.
 */
#include "World/PathFinder.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Sys/NSysArray.h"
#include "Sys/NSysLog.h"
#include "World/PathPointList.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
// How near the goal a fallback tile must lie on both axes before the search
// stops calling it far away.
constexpr int64_t kNearGoal = 4;

// The finder and the node pool live and die together, so that the pool is
// still there when the finder hands its nodes back at program exit.
struct FinderState {
    PathFinder* finder = nullptr;
    NSysArray<PathNode*> freeNodes;
    // Counts every node in existence, pooled or held by the finder.
    int32_t nodeCount = 0;

    ~FinderState() { Free(); }
    void Free()
    {
        // The finder goes first: its destructor puts its nodes into freeNodes, and the loop below
        // then deletes them. In the other order those nodes would land in an already emptied pool.
        delete std::exchange(finder, nullptr);
        for (PathNode* node : freeNodes)
            delete node;
        nodeCount -= freeNodes.GetSize();
        freeNodes.RemoveAll();
    }
};

constinit FinderState g_state;

// Stands in for a missing grid: a grid without tiles.
const WalkGrid& NoGrid()
{
    // Static because Setup keeps only a pointer to the grid.
    static const WalkGrid grid;
    return grid;
}

int32_t SaturatedSum(int32_t a, int32_t b) noexcept
{
    return static_cast<int32_t>(std::min<int64_t>(int64_t{a} + b, kMaxInt));
}

int64_t Distance(int64_t a, int64_t b) noexcept
{
    return a > b ? a - b : b - a;
}

// Tiles beyond the int32 range lie outside every grid.
bool IsTileBlocked(const WalkGrid& grid, int64_t x, int64_t y) noexcept
{
    // The range test runs on the 64-bit values, so the narrowing below cannot wrap a far tile back
    // into the grid.
    if (x < 0 || y < 0 || x >= grid.GetWidth() || y >= grid.GetHeight())
        return true;
    return grid.IsBlocked(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// Heap order: the least estimate on top, the newest node among equals.
constexpr auto kExpandsLater = [](const auto& a, const auto& b) noexcept {
    return a.h > b.h || (a.h == b.h && a.order < b.order);
};

}  // namespace

PathFinder& PathFinder::Get()
{
    if (!g_state.finder)
        g_state.finder = new PathFinder();
    return *g_state.finder;
}

// References from an earlier Get() are invalid after this; the next Get() makes a new finder.
void PathFinder::Destroy()
{
    g_state.Free();
}

int32_t PathFinder::GetNodeCount() noexcept
{
    return g_state.nodeCount;
}

bool PathFinder::Exists() noexcept
{
    return g_state.finder != nullptr;
}

PathFinder::~PathFinder()
{
    ReturnNodes();
}

// Weighs the longer axis by 32 and the shorter by 13: 3 tiles across and 1 down give 32 * 3 + 13 *
// 1 = 109. Results too large for int32 are capped, not wrapped.
int32_t PathFinder::Estimate(int64_t x1, int64_t y1, int64_t x2, int64_t y2) noexcept
{
    const int64_t a = Distance(x1, x2);
    const int64_t b = Distance(y1, y2);
    return static_cast<int32_t>(std::min<int64_t>(32 * std::max(a, b) + 13 * std::min(a, b), kMaxInt));
}

bool PathFinder::IsFootprintBlocked(const WalkGrid& grid, const Footprint& footprint, int32_t x, int32_t y) noexcept
{
    const int64_t x0 = int64_t{x} + footprint.x0;
    const int64_t y0 = int64_t{y} + footprint.y0;
    const int64_t x1 = int64_t{x} + footprint.x1;
    const int64_t y1 = int64_t{y} + footprint.y1;
    // A footprint with reversed ends covers no tile and is never blocked, even off the grid. The
    // ends are inclusive, so x0 == x1 is one tile wide.
    if (x0 > x1 || y0 > y1)
        return false;
    // Any tile outside blocks, so a footprint that leaves the grid is blocked
    // before a tile is read.
    if (x0 < 0 || y0 < 0 || x1 >= grid.GetWidth() || y1 >= grid.GetHeight())
        return true;
    for (int64_t j = y0; j <= y1; ++j) {
        for (int64_t i = x0; i <= x1; ++i) {
            if (grid.IsBlocked(static_cast<int32_t>(i), static_cast<int32_t>(j)))
                return true;
        }
    }
    return false;
}

// x and y are the tile being entered and i the step that leads there. A diagonal needs both side
// tiles free: a one-tile footprint going from (4,4) to (5,5) also needs (5,4) and (4,5).
bool PathFinder::CanEnter(const WalkGrid& grid, const Footprint& footprint, int32_t x, int32_t y, int32_t i) noexcept
{
    if (IsFootprintBlocked(grid, footprint, x, y))
        return false;
    const Step& step = kSteps[i];
    if (step.dx == 0 || step.dy == 0)
        return true;
    // The two tiles beside the footprint's corners that a diagonal step
    // squeezes between.
    const int64_t x0 = int64_t{x} + footprint.x0;
    const int64_t y0 = int64_t{y} + footprint.y0;
    const int64_t x1 = int64_t{x} + footprint.x1;
    const int64_t y1 = int64_t{y} + footprint.y1;
    const bool right = step.dx > 0;
    const bool down = step.dy > 0;
    return !IsTileBlocked(grid, right ? x1 : x0, down ? y0 - 1 : y1 + 1) &&
           !IsTileBlocked(grid, right ? x0 - 1 : x1 + 1, down ? y1 : y0);
}

// Points are appended end first, and the start is left out unless it is the end itself. The limit
// is the number of nodes taken, which a chain without repeats cannot exceed, so the walk ends even
// if parents form a loop.
void PathFinder::Emit(PathPointList& path, const PathNode* end, const PathNode* start, const WalkGrid& grid,
                      const Footprint& footprint, int32_t limit)
{
    path.Clear();
    const PathNode* node = end;
    for (int32_t walked = 0; node && walked < limit; ++walked) {
        const PathNode* parent = node->parent;
        if (!parent || parent == start || parent == node) {
            path.Append(node->x, node->y, 1);
            break;
        }
        // Tiles on the way passed this test when they got their node; the goal did not, so a
        // blocked goal is dropped here. A goal whose parent is the start is appended above without
        // the test.
        if (!IsFootprintBlocked(grid, footprint, node->x, node->y))
            path.Append(node->x, node->y, 1);
        node = parent;
    }
    path.SetReady();
}

void PathFinder::Setup(const RufkinObject& object, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                       const WalkGrid* grid)
{
    const ObjectType* type = object.GetType();
    Setup(object.GetFootprint(), type ? type->GetName() : "", startX, startY, goalX, goalY, grid);
}

void PathFinder::Setup(const Footprint& footprint, const char* name, int32_t startX, int32_t startY, int32_t goalX,
                       int32_t goalY, const WalkGrid* grid)
{
    // Must come before TakeNode, since it empties m_nodes and clears the start and goal. The grid
    // is kept by pointer, so it has to outlive the search.
    ReturnNodes();
    m_footprint = footprint;
    m_name = name ? name : "";
    m_grid = grid ? grid : &NoGrid();
    m_goal = TakeNode(goalX, goalY);
    m_start = TakeNode(startX, startY);
    m_start->h = Estimate(startX, startY, goalX, goalY);
    m_start->f = m_start->h;

    // Only grid tiles within the window around the start ever get a node.
    const int64_t left = std::max<int64_t>(0, int64_t{startX} - kWindow);
    const int64_t top = std::max<int64_t>(0, int64_t{startY} - kWindow);
    const int64_t right = std::min<int64_t>(m_grid->GetWidth() - 1, int64_t{startX} + kWindow);
    const int64_t bottom = std::min<int64_t>(m_grid->GetHeight() - 1, int64_t{startY} + kWindow);
    const bool any = left <= right && top <= bottom;
    m_indexX = static_cast<int32_t>(left);
    m_indexY = static_cast<int32_t>(top);
    m_indexWidth = any ? static_cast<int32_t>(right - left + 1) : 0;
    m_indexHeight = any ? static_cast<int32_t>(bottom - top + 1) : 0;
    const size_t slots = size_t(m_indexWidth) * size_t(m_indexHeight);
    if (m_index.size() < slots) {
        m_index.resize(slots);
        m_indexStamp.resize(slots);
    }
    // A new stamp makes every index slot stale at once, without clearing the array. Stamp 0 is
    // reserved for slots never used, so when the counter wraps all stamps are reset and counting
    // restarts at 1.
    if (++m_searchStamp == 0) {
        std::fill(m_indexStamp.begin(), m_indexStamp.end(), 0);
        m_searchStamp = 1;
    }
    // A start off the grid has no index slot, but it is still queued and can step onto the grid.
    if (m_grid->Contains(startX, startY))
        IndexAt(startX, startY) = m_start;
    PushOpen(m_start);
}

// True means the goal was reached or the path at least ends nearer to it than the start, so the
// end tile tells the two apart. Without a Setup the path is only cleared and the end tile is not
// written.
bool PathFinder::Search(PathPointList& path, int32_t* outX, int32_t* outY)
{
    if (!m_start) {
        path.Clear();
        return false;
    }
    const int32_t width = m_grid->GetWidth();
    const int32_t height = m_grid->GetHeight();
    int32_t best = kMaxInt;
    PathNode* closest = nullptr;
    // One remembered estimate serves both stall rules.
    int32_t remembered = kMaxInt;
    bool late = false;
    int32_t nextCheck = 350;

    while (!m_open.empty()) {
        PathNode* n = PopOpen();
        ++m_closedCount;
        // Taken before this round's neighbours are pushed, so together with the closed count it
        // gives the nodes queued before this expansion.
        const int32_t openCount = static_cast<int32_t>(m_open.size());
        for (int32_t i = 0; i < static_cast<int32_t>(kSteps.size()); ++i) {
            const int64_t x = int64_t{n->x} + kSteps[i].dx;
            const int64_t y = int64_t{n->y} + kSteps[i].dy;
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            const int32_t tx = static_cast<int32_t>(x);
            const int32_t ty = static_cast<int32_t>(y);
            // The goal is taken before any blocking test.
            if (tx == m_goal->x && ty == m_goal->y) {
                m_goal->parent = n;
                return Finish(m_goal, true, path, outX, outY);
            }
            // Has to precede IndexAt, which has slots only for tiles inside the window. The goal
            // was tested earlier, so it is found even one step beyond the window.
            if (Distance(tx, m_start->x) > kWindow || Distance(ty, m_start->y) > kWindow)
                continue;
            if (!CanEnter(*m_grid, m_footprint, tx, ty, i))
                continue;
            const int32_t g = n->g + kSteps[i].cost;
            // The reference stays valid through TakeNode, because only Setup resizes the index.
            PathNode*& slot = IndexAt(tx, ty);
            if (slot) {
                // A cheaper way reparents open and closed nodes alike; the
                // expansion order, set by the estimate, does not change.
                if (g < slot->g) {
                    slot->parent = n;
                    slot->g = g;
                    slot->f = SaturatedSum(slot->h, g);
                }
                continue;
            }
            PathNode* node = TakeNode(tx, ty);
            node->g = g;
            node->h = Estimate(tx, ty, m_goal->x, m_goal->y);
            node->f = SaturatedSum(node->h, g);
            node->parent = n;
            slot = node;
            // Strictly less, so among equal estimates the first tile found stays the closest.
            if (node->h < best) {
                best = node->h;
                closest = node;
            }
            PushOpen(node);
        }

        // Stall rules: near the goal, no progress between the 75th and the
        // 125th node ends the search; from the 200th node on, no progress
        // over any further 150 nodes does.
        const int32_t count = openCount + m_closedCount;
        // An estimate below 128 means at most 3 tiles off on either axis: 3 and 2 give 96 + 26 =
        // 122, while 4 and 0 give 128. If the 75th node was not recorded, remembered is still
        // kMaxInt and cannot match at 125.
        if (best < 128) {
            if (count == 75)
                remembered = best;
            else if (count == 125 && best == remembered)
                break;
        }
        // If the late phase starts at 200, best is compared at 350, 500, 650 and so on, each time
        // with its value at the check before.
        if (late) {
            if (count >= nextCheck) {
                if (best == remembered)
                    break;
                remembered = best;
                nextCheck += 150;
            }
        } else if (count >= 200) {
            late = true;
            remembered = best;
            nextCheck = 350;
        }
    }
    bool nearer;
    PathNode* end = FallBackEnd(closest, m_start, *m_goal, m_name, nearer);
    return Finish(end, nearer, path, outX, outY);
}

PathNode* PathFinder::FallBackEnd(PathNode* closest, PathNode* start, const PathNode& goal, const char* name,
                                  bool& nearer)
{
    nearer = false;
    if (!closest) {
        NSysLog("%s was completely closed in on our path going from %d,%d to %d,%d!\n", name, start->x, start->y,
                goal.x, goal.y);
        start->parent = start;
        return start;
    }
    // Only logs: a tile 4 off on both axes is silent, 5 off on one is reported, and the path is
    // used either way.
    if (Distance(closest->x, goal.x) > kNearGoal || Distance(closest->y, goal.y) > kNearGoal) {
        NSysLog("Had to take a path \"close\" to our goal, and it was far away -- %d, %d instead of %d,%d\n",
                closest->x, closest->y, goal.x, goal.y);
    }
    if (closest->h >= start->h) {
        NSysLog("The closest node to our goal was farther than our start point -- generating no path.\n");
        // A start that is its own parent makes Emit write a single point, the start tile.
        start->parent = start;
        return start;
    }
    nearer = true;
    return closest;
}

bool PathFinder::Finish(PathNode* end, bool result, PathPointList& path, int32_t* outX, int32_t* outY)
{
    // The end tile is written only when both pointers are given.
    if (outX && outY) {
        *outX = end->x;
        *outY = end->y;
    }
    Emit(path, end, m_start, *m_grid, m_footprint, static_cast<int32_t>(m_nodes.size()));
    return result;
}

// Reuses a pooled node, reset to its defaults so that no parent or cost of an earlier search
// survives. Recording it in m_nodes is what lets ReturnNodes hand it back.
PathNode* PathFinder::TakeNode(int32_t x, int32_t y)
{
    NSysArray<PathNode*>& freeNodes = g_state.freeNodes;
    PathNode* node;
    if (freeNodes.IsEmpty()) {
        node = new PathNode();
        ++g_state.nodeCount;
    } else {
        const int32_t last = freeNodes.GetSize() - 1;
        node = freeNodes[last];
        freeNodes.RemoveAt(last);
        *node = PathNode();
    }
    node->x = x;
    node->y = y;
    m_nodes.push_back(node);
    return node;
}

void PathFinder::ReturnNodes()
{
    for (PathNode* node : m_nodes)
        g_state.freeNodes.Add(node);
    m_nodes.clear();
    // The queue entries point at nodes that now belong to the pool, so they must go too. Old
    // pointers left in m_index are harmless once Setup changes the stamp.
    m_open.clear();
    m_closedCount = 0;
    m_order = 0;
    m_start = nullptr;
    m_goal = nullptr;
}

// Slots run row by row from the window's top left corner: with the corner at (10,20) and a width
// of 5, tile (12,21) is slot 1 * 5 + 2 = 7. The tile must lie inside the window. The first access
// in a search resets the slot to null.
PathNode*& PathFinder::IndexAt(int32_t x, int32_t y)
{
    const size_t slot = size_t(y - m_indexY) * size_t(m_indexWidth) + size_t(x - m_indexX);
    if (m_indexStamp[slot] != m_searchStamp) {
        m_indexStamp[slot] = m_searchStamp;
        m_index[slot] = nullptr;
    }
    return m_index[slot];
}

void PathFinder::PushOpen(PathNode* node)
{
    // The entry copies the estimate, which does not change once a node is queued, so a new parent
    // never disturbs the heap. The rising order number lets the later of two equal estimates come
    // out first.
    m_open.push_back({node->h, m_order++, node});
    std::push_heap(m_open.begin(), m_open.end(), kExpandsLater);
}

PathNode* PathFinder::PopOpen()
{
    // The queue must not be empty. pop_heap moves the top entry to the back, where it is read and
    // removed.
    std::pop_heap(m_open.begin(), m_open.end(), kExpandsLater);
    PathNode* node = m_open.back().node;
    m_open.pop_back();
    return node;
}
