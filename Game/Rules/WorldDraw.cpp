#include <algorithm>
#include <cstddef>
#include <tuple>

#include "AI/GameUi.h"
#include "Rules/World.h"
#include "Rules/WorldOverlay.h"
#include "World/FloorObject.h"
#include "World/ObjectType.h"

// The playfield's draw list: collection in two passes, the sorted order and
// its correction for overlapping animated objects.

namespace {

using Collect = WorldDrawList::Collect;
using SortKey = WorldDrawList::SortKey;

// The sort key: the box's y, then x, then z, in world pixels.
std::tuple<int32_t, int32_t, int32_t> DrawKey(const IsoObject* object)
{
    const IsoBox& box = object->GetBox();
    return {box.y + object->GetY(), box.x + object->GetX(), box.z + object->GetZ()};
}

bool RectsMeet(const PlatRect& a, const PlatRect& b) noexcept
{
    return a.right >= b.left && a.bottom >= b.top && b.right >= a.left && b.bottom >= a.top;
}

// Inclusive extents of an object's box in world pixels.
struct Extent {
    int32_t x0;
    int32_t x1;
    int32_t y0;
    int32_t y1;
    int32_t z0;
    int32_t z1;
};

Extent ExtentOf(const IsoObject* object)
{
    const IsoBox& box = object->GetBox();
    const int32_t x = box.x + object->GetX();
    const int32_t y = box.y + object->GetY();
    const int32_t z = box.z + object->GetZ();
    return {x, x + box.sizeX - 1, y, y + box.sizeY - 1, z, z + box.sizeZ - 1};
}

// Whether later object p must be drawn before examined object q.
bool LiesBehind(const Extent& q, const Extent& p) noexcept
{
    if (p.z0 >= q.z1 || p.y0 >= q.y1)
        return false;
    return q.z0 < p.z1 ? p.x1 < q.x1 : p.x0 < q.x1;
}

}  // namespace

void World::RefreshView()
{
    if (!m_window.stale)
        return;
    m_window.rect = m_services.ui.ViewRect();
    if (m_pOverlay)
        m_pOverlay->SetRect(m_window.rect);
    m_window.stale = false;
}

void World::Draw()
{
    RefreshView();
    for (const bool floors : {true, false}) {
        CollectVisible(m_camera.visible, true, floors);
        FixDrawOrder();
        if (m_pOverlay)
            m_pOverlay->Draw(*this);
    }
}

void World::InsertDrawOrder(IsoObject* object, bool sorted)
{
    if (m_drawList.collect == Collect::all) {
        WorldContainer::InsertDrawOrder(object, sorted);
        m_drawList.sorted = m_drawList.sorted && sorted;
        return;
    }
    const bool floor = object->IsDerivedFrom(&FloorObject::s_classRecord);
    const ObjectType* type = object->GetType();
    if ((type && type->GetCategory() == kHiddenCategory) || floor != (m_drawList.collect == Collect::floors))
        return;
    m_drawList.collected.push_back(object);
    m_drawList.animated += object->IsAnimated() ? 1 : 0;
}

// The container's query gathers the objects in the rectangle; one stable sort
// then gives the order of a sorted insert of each (equal keys keep their
// order) without its quadratic walk.
int32_t World::CollectVisible(const PlatRect& rect, bool sorted, bool floors)
{
    m_drawList.collected.clear();
    m_drawList.animated = 0;
    m_drawList.collect = floors ? Collect::floors : Collect::others;
    CollectInRect(rect, false);
    m_drawList.collect = Collect::all;
    if (sorted) {
        m_drawList.sortKeys.clear();
        for (IsoObject* object : m_drawList.collected)
            m_drawList.sortKeys.push_back({DrawKey(object), object});
        std::stable_sort(m_drawList.sortKeys.begin(), m_drawList.sortKeys.end(),
                         [](const SortKey& a, const SortKey& b) { return a.key < b.key; });
        for (size_t i = 0; i < m_drawList.sortKeys.size(); ++i)
            m_drawList.collected[i] = m_drawList.sortKeys[i].object;
    }
    for (IsoObject* object : m_drawList.collected)
        WorldContainer::InsertDrawOrder(object, false);
    m_drawList.sorted = sorted;
    return static_cast<int32_t>(m_drawList.collected.size());
}

// Each examined object q is compared with the animated objects after it; the
// first that lies behind q moves in front of it and is examined next.
// Remembered links stop a pair from trading back; a pass makes at most as
// many moves as the list has objects, so boxes that interpenetrate in a cycle
// cannot keep a frame from ending.
//
// A move takes an object from after the examined one, so the objects after
// the examined one keep the sorted order: in a sorted list, once one of them
// starts at or beyond q's far y edge, all the rest do, and the scan of q ends.
void World::FixDrawOrder()
{
    // Only two animated objects can trade places.
    if (m_drawList.sorted && m_drawList.animated < 2)
        return;
    int32_t moves = 0;
    int32_t budget = 0;
    for (IsoObject* o = GetDrawHead(); o; o = o->GetNext())
        ++budget;
    for (IsoObject* q = GetDrawHead(); q; q = q->GetNext()) {
        if (!q->IsAnimated())
            continue;
        for (IsoObject* p = q->GetNext(); p; p = p->GetNext()) {
            const Extent qe = ExtentOf(q);
            if (m_drawList.sorted && p->GetBox().y + p->GetY() >= qe.y1)
                break;
            if (!p->IsAnimated() || !RectsMeet(q->GetScreenRect(), p->GetScreenRect()))
                continue;
            if (!LiesBehind(qe, ExtentOf(p)) || p->GetRememberedPrevious() == q->GetPrevious())
                continue;
            if (moves++ >= budget)
                return;
            q->SetRememberedPrevious(q->GetPrevious());
            p->SetRememberedPrevious(p->GetPrevious());
            MoveBefore(q, p);
            // The scan goes on after p, meeting q again.
            q = p;
        }
    }
}

GamePoint World::ScreenOriginFor(const IsoObject* object, int32_t width, int32_t height) const
{
    const IsoBox& box = object->GetBox();
    const int32_t cx = box.x + box.sizeX / 2 + object->GetX();
    const int32_t cy = box.y + box.sizeY / 2 + object->GetY();
    return {cx - cy - width / 2, (cx + cy) / 2 - height / 2};
}

void World::WorldToScreen(const IsoObject* object, int32_t width, int32_t height, int32_t& screenX, int32_t& screenY)
{
    const GamePoint origin = ScreenOriginFor(object, width, height);
    screenX = origin.x;
    screenY = origin.y;
}
