/*
 * Hands out and takes back region cells through three pools, one for each cell type. The New
 * functions construct a cell in pool storage and mark it in use; the Free functions pass each cell
 * through Release, which checks and clears the mark.
 */
#include "Gfx/NGfxRegionPool.h"

#include <cassert>
#include <new>

#include "Gfx/NGfxRect.h"
#include "Sys/NSysNodePool.h"

namespace NGfxRegionPool {
namespace {

// Function statics: made on first use, freed at exit.
NSysNodePool& BoundaryPool()
{
    static NSysNodePool pool(sizeof(NGfxRegionBoundary));
    return pool;
}

NSysNodePool& BandPool()
{
    static NSysNodePool pool(sizeof(NGfxRegionBand));
    return pool;
}

NSysNodePool& RectPool()
{
    static NSysNodePool pool(sizeof(NGfxRegionRectNode));
    return pool;
}

// The pool must be the one the cell came from, since each is set up for the size of one cell type.
template <class Cell>
void Release(NSysNodePool& pool, Cell* cell) noexcept
{
    assert(cell->marker == kInUse && "region cell freed twice");
    cell->marker = 0;
    pool.Free(cell);
}

}  // namespace

NGfxRegionBoundary* NewBoundary(int32_t x, NGfxRegionBoundary* next)
{
    return new (BoundaryPool().Alloc()) NGfxRegionBoundary{next, x, kInUse};
}

NGfxRegionBand* NewBand(int32_t top, NGfxRegionBoundary* boundaries)
{
    return new (BandPool().Alloc()) NGfxRegionBand{nullptr, boundaries, top, kInUse};
}

NGfxRegionRectNode* NewRectNode(const NGfxRect& rect)
{
    return new (RectPool().Alloc()) NGfxRegionRectNode{nullptr, rect.left, rect.top, rect.right, rect.bottom, kInUse};
}

void FreeBoundaries(NGfxRegionBoundary* list) noexcept
{
    while (list) {
        // The link is read first because the cell belongs to the pool again after Release.
        NGfxRegionBoundary* next = list->next;
        Release(BoundaryPool(), list);
        list = next;
    }
}

// Does not unlink the band: a caller freeing one from the middle of a list relinks its neighbour
// first, as Coalesce does.
void FreeBand(NGfxRegionBand* band) noexcept
{
    FreeBoundaries(band->boundaries);
    Release(BandPool(), band);
}

void FreeBands(NGfxRegionBand* list) noexcept
{
    while (list) {
        NGfxRegionBand* next = list->next;
        FreeBand(list);
        list = next;
    }
}

void FreeRectNodes(NGfxRegionRectNode* list) noexcept
{
    while (list) {
        NGfxRegionRectNode* next = list->next;
        Release(RectPool(), list);
        list = next;
    }
}

int32_t BlockCount() noexcept
{
    // Asking also creates any pool not used yet.
    return BoundaryPool().BlockCount() + BandPool().BlockCount() + RectPool().BlockCount();
}

}  // namespace NGfxRegionPool
