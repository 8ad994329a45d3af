/*
 * Does set arithmetic on pixel regions by sweeping two band lists from top to bottom and, within
 * each band, two boundary lists from left to right. Union, Intersect and Subtract settle the
 * simple cases themselves and hand the rest to Combine, which builds a new list through
 * CombineLists before freeing the old one. The bounds decide whether a region is empty, so they
 * must change along with the bands. GetRect reads the list made by GetRectCount; set operations,
 * Offset and Coalesce leave that list as it was, so enumerate again after a change.
 */
#include "Gfx/NGfxRegion.h"

#include <algorithm>
#include <limits>

#include "Gfx/NGfxRegionPool.h"

namespace {

using Boundary = NGfxRegionBoundary;
using Band = NGfxRegionBand;

// Stands for the position of a list that has run out. It lies above any 32-bit coordinate plus
// offset, so such a list never wins the minimum while the other still has entries.
constexpr int64_t kNone = std::numeric_limits<int64_t>::max();

// Appends cells in order without walking the list.
template <class Cell>
struct ListBuilder {
    Cell* head = nullptr;
    Cell* tail = nullptr;
    void Append(Cell* cell) noexcept
    {
        (tail ? tail->next : head) = cell;
        tail = cell;
    }
};

bool EqualLists(const Boundary* a, const Boundary* b) noexcept
{
    for (; a && b; a = a->next, b = b->next) {
        if (a->x != b->x)
            return false;
    }
    return a == b;
}

Boundary* CopyList(const Boundary* list, int32_t dx)
{
    ListBuilder<Boundary> out;
    for (; list; list = list->next)
        out.Append(NGfxRegionPool::NewBoundary(list->x + dx, nullptr));
    return out.head;
}

// Walks both sorted lists with a two-bit inside state (bit 0 this list, bit 1
// the other) and emits each x where the kept state starts or stops.
template <class Keep>
Boundary* CombineLists(const Boundary* a, const Boundary* b, int32_t dx, Keep keep)
{
    ListBuilder<Boundary> out;
    int state = 0;
    bool inside = false;
    while (a || b) {
        const int64_t xa = a ? a->x : kNone;
        const int64_t xb = b ? int64_t{b->x} + dx : kNone;
        const int64_t x = std::min(xa, xb);
        if (xa == x) {
            state ^= 1;
            a = a->next;
        }
        // Both lists advance on a shared x before the state is tested, so spans that touch merge:
        // uniting [0, 5) with [5, 10) goes from state 1 to 2 at x = 5 and emits nothing there.
        if (xb == x) {
            state ^= 2;
            b = b->next;
        }
        // For [0, 10) and [5, 15) the states after x = 0, 5, 10, 15 are 1, 3, 2, 0. A union emits
        // 0 and 15, an intersection 5 and 10, a difference 0 and 5.
        if (keep(state) != inside) {
            inside = !inside;
            out.Append(NGfxRegionPool::NewBoundary(int32_t(x), nullptr));
        }
    }
    return out.head;
}

}  // namespace

// The enumerated rectangles are not copied; the new region needs its own GetRectCount before
// GetRect answers.
NGfxRegion::NGfxRegion(const NGfxRegion& other)
    : m_coalesced(other.m_coalesced), m_bounds(other.m_bounds), m_bands(CopyBands(other.m_bands, 0, 0))
{
}

NGfxRegion& NGfxRegion::operator=(const NGfxRegion& other)
{
    if (this != &other) {
        Band* bands = CopyBands(other.m_bands, 0, 0);
        Clear();
        m_bands = bands;
        m_bounds = other.m_bounds;
        m_coalesced = other.m_coalesced;
    }
    return *this;
}

// With the bands gone, non-empty bounds read as a plain rectangle, so code that goes on using the
// region sets both anew, as operator= does.
void NGfxRegion::Clear() noexcept
{
    NGfxRegionPool::FreeBands(m_bands);
    m_bands = nullptr;
    FreeRectList();
}

void NGfxRegion::FreeRectList() noexcept
{
    NGfxRegionPool::FreeRectNodes(m_rectHead);
    m_rectHead = m_rectTail = m_cursor = nullptr;
    m_rectCount = 0;
    m_cursorIndex = 0;
}

void NGfxRegion::SetEmpty() noexcept
{
    NGfxRegionPool::FreeBands(m_bands);
    m_bands = nullptr;
    m_bounds = {};
    m_coalesced = true;
}

int32_t NGfxRegion::GetKind() const noexcept
{
    if (m_bounds.IsEmpty())
        return kEmpty;
    // Bands count as complex even when they hold a single rectangle, as after {0, 0, 10, 10} minus
    // {0, 0, 10, 5}.
    return m_bands ? kComplex : kRectangle;
}

int32_t NGfxRegion::GetBounds(NGfxRect& out) const noexcept
{
    out = m_bounds;
    return GetKind();
}

NGfxRegionBand* NGfxRegion::CopyBands(const NGfxRegionBand* bands, int32_t dx, int32_t dy)
{
    ListBuilder<Band> out;
    for (; bands; bands = bands->next)
        out.Append(NGfxRegionPool::NewBand(bands->top + dy, CopyList(bands->boundaries, dx)));
    return out.head;
}

// {2, 3, 8, 9} becomes a band at 3 with boundaries 2 and 8, then a band at 9 with none to close
// it.
NGfxRegionBand* NGfxRegion::BandsOf(const NGfxRect& rect)
{
    Band* first = NGfxRegionPool::NewBand(
        rect.top, NGfxRegionPool::NewBoundary(rect.left, NGfxRegionPool::NewBoundary(rect.right, nullptr)));
    first->next = NGfxRegionPool::NewBand(rect.bottom, nullptr);
    return first;
}

int32_t NGfxRegion::Union(const NGfxRegion& other, int32_t dx, int32_t dy)
{
    if (other.GetKind() == kEmpty)
        return GetKind();
    // Combine would take the empty bounds into the union: {0, 0, 0, 0} with {50, 50, 60, 60} would
    // give bounds starting at 0 instead of 50. Copying the other side avoids that.
    if (GetKind() == kEmpty) {
        NGfxRegionPool::FreeBands(m_bands);
        m_bands = CopyBands(other.m_bands, dx, dy);
        m_bounds = other.m_bounds;
        m_bounds.Set(m_bounds.left + dx, m_bounds.top + dy, m_bounds.right + dx, m_bounds.bottom + dy);
        m_coalesced = false;
        return GetKind();
    }
    return Combine(other, dx, dy, Op::kUnion);
}

int32_t NGfxRegion::UnionRect(const NGfxRect& rect, int32_t dx, int32_t dy)
{
    return Union(NGfxRegion(rect), dx, dy);
}

int32_t NGfxRegion::Intersect(const NGfxRegion& other)
{
    if (GetKind() == kEmpty || other.GetKind() == kEmpty) {
        SetEmpty();
        return kEmpty;
    }
    if (!m_bands && !other.m_bands) {
        if (!m_bounds.Intersect(m_bounds, other.m_bounds))
            SetEmpty();
        else
            m_coalesced = false;
        return GetKind();
    }
    return Combine(other, 0, 0, Op::kIntersect);
}

int32_t NGfxRegion::IntersectRect(const NGfxRect& rect)
{
    return Intersect(NGfxRegion(rect));
}

int32_t NGfxRegion::Subtract(const NGfxRegion& other)
{
    if (GetKind() == kEmpty) {
        SetEmpty();
        return kEmpty;
    }
    if (other.GetKind() == kEmpty)
        return GetKind();
    return Combine(other, 0, 0, Op::kSubtract);
}

int32_t NGfxRegion::SubtractRect(const NGfxRect& rect)
{
    return Subtract(NGfxRegion(rect));
}

int32_t NGfxRegion::Combine(const NGfxRegion& other, int32_t dx, int32_t dy, Op op)
{
    // One-rectangle operands take a temporary band form.
    Band* ownTemp = m_bands ? nullptr : BandsOf(m_bounds);
    Band* otherTemp = other.m_bands ? nullptr : BandsOf(other.m_bounds);
    const Band* a = m_bands ? m_bands : ownTemp;
    const Band* b = other.m_bands ? other.m_bands : otherTemp;
    // Read now because the sweep moves b along its list, and the bounds of a difference need the
    // first top.
    const int32_t otherFirstTop = b->top + dy;

    auto keep = [op](int state) {
        switch (op) {
        case Op::kUnion:
            return state != 0;
        case Op::kIntersect:
            return state == 3;
        case Op::kSubtract:
            return state == 1;
        }
        return false;
    };

    // A new band at every top of either list, combining the boundaries that
    // are current in each region there (none before its first band or from
    // its last on).
    ListBuilder<Band> out;
    const Boundary* listA = nullptr;
    const Boundary* listB = nullptr;
    // {0, 0, 10, 10} united with {5, 5, 15, 15} gives bands at 0 with [0, 10), at 5 with [0, 15),
    // at 10 with [5, 15) and an empty one at 15 that marks the bottom. listA and listB stay in
    // force until their own side's next top.
    while (a || b) {
        const int64_t ya = a ? a->top : kNone;
        const int64_t yb = b ? int64_t{b->top} + dy : kNone;
        const int64_t y = std::min(ya, yb);
        if (ya == y) {
            listA = a->boundaries;
            a = a->next;
        }
        if (yb == y) {
            listB = b->boundaries;
            b = b->next;
        }
        Boundary* list = CombineLists(listA, listB, dx, keep);
        // Leading empty bands and runs of empty bands say nothing.
        if (list || (out.tail && out.tail->boundaries))
            out.Append(NGfxRegionPool::NewBand(int32_t(y), list));
        // Once this side (either side, for an intersection) has passed its
        // last band, every further band is empty.
        if ((op == Op::kIntersect && (!a || !b)) || (op == Op::kSubtract && !a))
            break;
    }
    NGfxRegionPool::FreeBands(ownTemp);
    NGfxRegionPool::FreeBands(otherTemp);

    // Freed only now: the sweep read these cells through a, and through b as well when other is
    // this region.
    NGfxRegionPool::FreeBands(m_bands);
    m_bands = out.head;
    m_coalesced = false;
    if (!m_bands) {
        SetEmpty();
        return kEmpty;
    }

    NGfxRect otherBounds = other.m_bounds;
    otherBounds.Set(otherBounds.left + dx, otherBounds.top + dy, otherBounds.right + dx, otherBounds.bottom + dy);
    // The new bounds follow from the operands' bounds, not from the new bands, so those of an
    // intersection can also be wider than its pixels. A difference keeps left, right and bottom as
    // they were.
    switch (op) {
    case Op::kUnion:
        m_bounds.Union(m_bounds, otherBounds);
        break;
    case Op::kIntersect:
        m_bounds.Intersect(m_bounds, otherBounds);
        break;
    case Op::kSubtract:
        m_bounds.top = std::min(m_bounds.top, otherFirstTop);
        break;
    }
    if (m_bounds.IsEmpty())
        SetEmpty();
    return GetKind();
}

int32_t NGfxRegion::Offset(int32_t dx, int32_t dy) noexcept
{
    if (GetKind() == kEmpty)
        return kEmpty;
    m_bounds.Set(m_bounds.left + dx, m_bounds.top + dy, m_bounds.right + dx, m_bounds.bottom + dy);
    // Every band moves, the closing one included. A uniform shift keeps the order and equality of
    // the lists, so m_coalesced stays valid.
    for (Band* band = m_bands; band; band = band->next) {
        band->top += dy;
        for (Boundary* b = band->boundaries; b; b = b->next)
            b->x += dx;
    }
    return GetKind();
}

void NGfxRegion::Coalesce() noexcept
{
    if (!m_bands || m_coalesced)
        return;
    Band* above = m_bands;
    while (Band* band = above->next) {
        // The closing band has no boundaries and must stay, since it gives the last rectangles
        // their bottom. Dropping a band lets the one above reach to the next top; above does not
        // advance, so a third equal band is tested against it too.
        if (band->boundaries && EqualLists(band->boundaries, above->boundaries)) {
            above->next = band->next;
            NGfxRegionPool::FreeBand(band);
        } else {
            above = band;
        }
    }
    m_coalesced = true;
}

bool NGfxRegion::Intersects(const NGfxRect& rect) const noexcept
{
    if (GetKind() == kEmpty)
        return false;
    NGfxRect overlap;
    if (!m_bands)
        return overlap.Intersect(m_bounds, rect);
    for (const Band* band = m_bands; band && band->next; band = band->next) {
        if (band->next->top <= rect.top || band->top >= rect.bottom)
            continue;
        for (const Boundary* b = band->boundaries; b && b->next; b = b->next->next) {
            if (b->x < rect.right && rect.left < b->next->x)
                return true;
        }
    }
    return false;
}

int32_t NGfxRegion::GetRectCount(bool coalesce)
{
    if (coalesce)
        Coalesce();
    FreeRectList();
    ListBuilder<NGfxRegionRectNode> out;
    if (!m_bands) {
        if (!m_bounds.IsEmpty()) {
            out.Append(NGfxRegionPool::NewRectNode(m_bounds));
            m_rectCount = 1;
        }
    } else {
        for (const Band* band = m_bands; band->next; band = band->next) {
            for (const Boundary* b = band->boundaries; b && b->next; b = b->next->next) {
                out.Append(NGfxRegionPool::NewRectNode({b->x, band->top, b->next->x, band->next->top}));
                ++m_rectCount;
            }
        }
    }
    m_rectHead = out.head;
    m_rectTail = out.tail;
    m_cursor = m_rectHead;
    m_cursorIndex = 0;
    return m_rectCount;
}

bool NGfxRegion::GetRect(int32_t index, NGfxRect& out) const noexcept
{
    if (index < 0 || index >= m_rectCount) {
        out = {};
        return false;
    }
    // The list links forwards only, so a lower index starts again from the head; reading 0, 1, 2
    // in turn takes at most one step per call.
    if (index < m_cursorIndex) {
        m_cursor = m_rectHead;
        m_cursorIndex = 0;
    }
    while (m_cursorIndex < index) {
        m_cursor = m_cursor->next;
        ++m_cursorIndex;
    }
    out.Set(m_cursor->left, m_cursor->top, m_cursor->right, m_cursor->bottom);
    return true;
}

int32_t NGfxRegion::PoolBlockCount() noexcept
{
    return NGfxRegionPool::BlockCount();
}
