#pragma once

#include <cstdint>

#include "Gfx/NGfxRect.h"

struct NGfxRegionBand;
struct NGfxRegionRectNode;

// A set of pixels as horizontal bands of rectangles, for the window manager's
// dirty, painted and invalid areas. An empty region or a single rectangle is
// held in the bounds alone; anything else in a list of bands ordered by top,
// each with a sorted list of x boundaries taken in pairs, the last band only
// marking the bottom. Coordinates stay 32-bit throughout, so windows scrolled
// or moved far off the page keep their shape. Main thread only.
class NGfxRegion {
public:
    // Answers of most operations.
    static constexpr int32_t kEmpty = 1;
    static constexpr int32_t kRectangle = 2;
    static constexpr int32_t kComplex = 3;

    NGfxRegion() noexcept = default;
    explicit NGfxRegion(const NGfxRect& rect) noexcept : m_bounds(rect) {}
    NGfxRegion(const NGfxRegion& other);
    NGfxRegion& operator=(const NGfxRegion& other);
    ~NGfxRegion() { Clear(); }

    // Frees the bands and the rectangle list; the bounds stay.
    void Clear() noexcept;
    // Empty, bounds zero, coalesced.
    void SetEmpty() noexcept;

    // this := this united with other moved by (dx, dy).
    int32_t Union(const NGfxRegion& other, int32_t dx = 0, int32_t dy = 0);
    int32_t UnionRect(const NGfxRect& rect, int32_t dx = 0, int32_t dy = 0);
    int32_t Intersect(const NGfxRegion& other);
    int32_t IntersectRect(const NGfxRect& rect);
    // The bounds of a difference may enclose more than the result: its top
    // goes up to the subtracted region's top when that is higher.
    int32_t Subtract(const NGfxRegion& other);
    int32_t SubtractRect(const NGfxRect& rect);
    int32_t Offset(int32_t dx, int32_t dy) noexcept;

    // Removes each band whose non-empty boundaries equal the band above's.
    void Coalesce() noexcept;

    int32_t GetBounds(NGfxRect& out) const noexcept;
    // Some rectangle of the region meets rect; builds nothing.
    bool Intersects(const NGfxRect& rect) const noexcept;
    // Enumerates the rectangles (after Coalesce when asked) into the list
    // that GetRect reads; their count.
    int32_t GetRectCount(bool coalesce);
    // The index-th rectangle of the last enumeration; false with an empty
    // rectangle for an index outside it.
    [[nodiscard]] bool GetRect(int32_t index, NGfxRect& out) const noexcept;
    int32_t GetKind() const noexcept;

    bool IsCoalesced() const noexcept { return m_coalesced; }
    // Blocks carved by the process-wide cell pools so far.
    static int32_t PoolBlockCount() noexcept;

private:
    enum class Op { kUnion, kIntersect, kSubtract };

    int32_t Combine(const NGfxRegion& other, int32_t dx, int32_t dy, Op op);
    // A copy of the other's bands moved by (dx, dy).
    static NGfxRegionBand* CopyBands(const NGfxRegionBand* bands, int32_t dx, int32_t dy);
    // The two-band form of a one-rectangle region.
    static NGfxRegionBand* BandsOf(const NGfxRect& rect);
    void FreeRectList() noexcept;

    bool m_coalesced = false;
    NGfxRect m_bounds;
    NGfxRegionBand* m_bands = nullptr;
    NGfxRegionRectNode* m_rectHead = nullptr;
    NGfxRegionRectNode* m_rectTail = nullptr;
    int32_t m_rectCount = 0;
    // The last node GetRect read, so that reading in order is linear.
    mutable NGfxRegionRectNode* m_cursor = nullptr;
    mutable int32_t m_cursorIndex = 0;
};
