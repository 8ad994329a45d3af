#pragma once

#include <cstdint>

// The cells of regions: boundary lists, bands and the enumerated rectangles.
// Each kind comes from a process-wide pool that carves blocks of 100 cells
// and keeps freed cells on a free list; nothing goes back to the system
// before exit, so the window manager's per-frame set operations allocate
// nothing once the pools have grown. Main thread only: the pools take no lock.

struct NGfxRect;

struct NGfxRegionBoundary {
    NGfxRegionBoundary* next;
    int32_t x;
    uint32_t marker;
};

struct NGfxRegionBand {
    NGfxRegionBand* next;
    // x values in increasing order, taken in pairs [x0, x1) [x2, x3) ...
    NGfxRegionBoundary* boundaries;
    // The band reaches down to the next band's top.
    int32_t top;
    uint32_t marker;
};

struct NGfxRegionRectNode {
    NGfxRegionRectNode* next;
    int32_t left, top, right, bottom;
    uint32_t marker;
};

namespace NGfxRegionPool {

// Carried by every cell in use; a cell freed twice trips an assertion.
constexpr uint32_t kInUse = 0x12345678;

NGfxRegionBoundary* NewBoundary(int32_t x, NGfxRegionBoundary* next);
NGfxRegionBand* NewBand(int32_t top, NGfxRegionBoundary* boundaries);
NGfxRegionRectNode* NewRectNode(const NGfxRect& rect);

// Each frees a whole list along its links.
void FreeBoundaries(NGfxRegionBoundary* list) noexcept;
// With each band's boundaries.
void FreeBands(NGfxRegionBand* list) noexcept;
void FreeRectNodes(NGfxRegionRectNode* list) noexcept;
void FreeBand(NGfxRegionBand* band) noexcept;

// Blocks carved so far by the three pools together.
int32_t BlockCount() noexcept;

}  // namespace NGfxRegionPool
