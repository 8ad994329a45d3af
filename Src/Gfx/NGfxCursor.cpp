/*
 * Draws a pointer in software over the primary or a page and later puts back what it covered.
 * SetImage makes three surfaces through the interface, one to compose in and one background for
 * each record; without them Draw does nothing. A normal Draw restores the old background, saves
 * the new one, composes the picture over it in m_work and blits the result, while a short move on
 * the primary goes through DrawSmallMove. The record's valid flag carries state from one Draw to
 * the next: only a valid record is put back.
 */
#include "Gfx/NGfxCursor.h"

#include <algorithm>
#include <cstdlib>

#include "Gfx/NGfxElement.h"
#include "Gfx/NGfxInterface.h"
#include "Gfx/NGfxSurface.h"

// The primary here is the window's own client picture, so positions in
// client coordinates are target coordinates on every target: no offset.

namespace {

constexpr int32_t kCopy = 0;

// Right and bottom are exclusive: Sized(10, 20, 32, 32) gives {10, 20, 42, 52}.
NGfxRect Sized(int32_t left, int32_t top, int64_t width, int64_t height)
{
    return {left, top, static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
}

}  // namespace

NGfxCursor::~NGfxCursor()
{
    ReleaseSurfaces();
}

void NGfxCursor::SetInterface(NGfxInterface* videoInterface)
{
    // The surfaces must go back to the interface that made them, so they are released before
    // m_interface changes.
    ReleaseSurfaces();
    m_interface = videoInterface;
    SetBoundsFromMode();
    Rebuild();
}

void NGfxCursor::SetBoundsFromMode()
{
    // Taken at every rebuild too: the cursor is bound before the first mode
    // exists, and a mode change alters the size.
    m_bounds = {};
    if (m_interface)
        m_bounds = {0, 0, static_cast<int32_t>(m_interface->GetModeWidth()),
                    static_cast<int32_t>(m_interface->GetModeHeight())};
}

// Needs a bound interface. The surface takes the interface's pixel format, the same one as the
// mode, and colour 0 as its source key.
NGfxSurface* NGfxCursor::MakeSurface(int32_t width, int32_t height) const
{
    NGfxSurfaceDesc desc(static_cast<uint32_t>(width), static_cast<uint32_t>(height), m_interface->GetPixelFormatId());
    desc.flags |= NGfxSurfaceDesc::kSourceColorKey;
    desc.caps =
        NGfxSurfaceDesc::kCapsVideoMemory | NGfxSurfaceDesc::kCapsSystemMemory | NGfxSurfaceDesc::kCapsOffScreenPlain;
    desc.sourceColorKey = 0;
    return m_interface->CreateSurface(desc);
}

bool NGfxCursor::SetImage(NSysObject* image)
{
    if (!m_interface)
        return false;
    ReleaseSurfaces();
    // The element is stored before the checks below, so that a false for a missing mode still
    // remembers it and a later Rebuild can make the surfaces.
    m_element = dynamic_cast<NGfxElement*>(image);
    SetBoundsFromMode();
    if (!m_element) {
        m_visible = false;
        return true;
    }
    // Twice the pointer's size, because DrawSmallMove composes the old and new places together. A
    // pointer 32 wide moved by 31 spans 63 columns, which fits in 64.
    const int32_t width = GetWidth() * 2;
    const int32_t height = GetHeight() * 2;
    if (width <= 0 || height <= 0 || !m_interface->HasMode())
        return false;
    m_work = MakeSurface(width, height);
    m_records[0].background = MakeSurface(width, height);
    m_records[1].background = MakeSurface(width, height);
    if (m_work && m_records[0].background && m_records[1].background)
        return true;
    // All three surfaces or none: a partial set is given back.
    ReleaseSurfaces();
    return false;
}

void NGfxCursor::Rebuild()
{
    SetImage(m_element);
}

// Uses m_interface without a check, since a surface exists only if that interface made it. The
// records become invalid with their backgrounds, so nothing is restored from a new, unfilled
// surface.
void NGfxCursor::ReleaseSurfaces()
{
    for (Record& record : m_records) {
        if (record.background)
            m_interface->DestroySurface(record.background);
        record.background = nullptr;
        record.valid = false;
    }
    if (m_work)
        m_interface->DestroySurface(m_work);
    m_work = nullptr;
}

void NGfxCursor::Bind(NSysObject* videoInterface)
{
    SetInterface(dynamic_cast<NGfxInterface*>(videoInterface));
}

void NGfxCursor::ClearImage()
{
    ReleaseSurfaces();
    m_element = nullptr;
    m_visible = false;
}

NSysObject* NGfxCursor::GetImage() const
{
    return m_element;
}

void NGfxCursor::SetPosition(int32_t x, int32_t y)
{
    m_x = x;
    m_y = y;
}

void NGfxCursor::SetHotSpot(int32_t x, int32_t y) noexcept
{
    m_hotX = x;
    m_hotY = y;
}

int32_t NGfxCursor::GetWidth() const
{
    return m_element ? std::max(m_element->GetWidth(), 0) : 0;
}

int32_t NGfxCursor::GetHeight() const
{
    return m_element ? std::max(m_element->GetHeight(), 0) : 0;
}

// Makes the next Draw with this record put nothing back.
void NGfxCursor::InvalidatePage(int32_t record)
{
    if (record == 0 || record == 1)
        m_records[record].valid = false;
}

void NGfxCursor::CopyPage(int32_t from, int32_t to)
{
    if (from < 0 || from > 1 || to < 0 || to > 1 || from == to)
        return;
    Record& source = m_records[from];
    Record& destination = m_records[to];
    // Saved parts lie within one pointer size from (0, 0), so copying that area is enough although
    // the surface is twice as large.
    if (source.background && destination.background)
        destination.background->Blit(0, 0, source.background, Sized(0, 0, GetWidth(), GetHeight()), kCopy);
    destination.valid = source.valid;
    destination.saved = source.saved;
    destination.source = source.source;
}

NGfxSurface* NGfxCursor::TargetSurface(Target target) const
{
    switch (target) {
    case kPrimary:
        return m_interface->GetPrimary();
    case kFrontPage:
        return m_interface->GetFrontPage();
    case kBackPage:
        return m_interface->GetBackPage();
    }
    return nullptr;
}

// Turns a surface into the target kind by comparing pointers. A surface that is none of the
// interface's three is ignored.
void NGfxCursor::Draw(NSysObject* target, uint32_t flags, int32_t record)
{
    if (!m_interface || !target)
        return;
    if (target == m_interface->GetPrimary())
        Draw(kPrimary, flags, record);
    else if (target == m_interface->GetBackPage())
        Draw(kBackPage, flags, record);
    else if (target == m_interface->GetFrontPage())
        Draw(kFrontPage, flags, record);
}

void NGfxCursor::Draw(Target targetKind, uint32_t flags, int32_t recordIndex)
{
    if (!m_element || !m_interface || recordIndex < 0 || recordIndex > 1)
        return;
    Record& record = m_records[recordIndex];
    if ((flags & kDraw) && !m_visible) {
        // A hidden pointer restores and draws nothing, but a save leaves no
        // pointer to take away: the background kept from before would
        // otherwise be put back at the old place on every page to come.
        if (flags & kSave)
            record.valid = false;
        return;
    }
    if (!record.background)
        return;
    NGfxSurface* target = TargetSurface(targetKind);
    if (!target || target->IsLost() || record.background->IsLost() || !m_work || m_work->IsLost())
        return;

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // The hot spot lands on the position: at x 100 with a hot spot of 4 the picture begins at 96.
    const int32_t x = m_x - m_hotX;
    const int32_t y = m_y - m_hotY;
    // The place on the target and the part of the picture shown there.
    NGfxRect place = Sized(x, y, width, height);
    NGfxRect part = Sized(0, 0, width, height);
    bool nothingShown = false;
    if (flags & (kSave | kDraw)) {
        // Clips to the screen and moves the source along. With x = -5 and width 32 the place is
        // columns 0 to 27 and the part columns 5 to 32 of the picture.
        nothingShown = !place.Intersect(place, m_bounds);
        if (!nothingShown)
            part = Sized(place.left - x, place.top - y, place.Width(), place.Height());
    }

    // True when the old and new places overlap, that is when they are less than one pointer size
    // apart on both axes: a 32-wide pointer moved by 10 qualifies, by 32 does not. Restoring and
    // drawing separately would flicker on the visible primary. The differences are taken in 64
    // bits so they cannot overflow.
    if (!nothingShown && targetKind == kPrimary && (flags & kDraw) && record.valid &&
        std::abs(int64_t{record.saved.left} - x) < width && std::abs(int64_t{record.saved.top} - y) < height) {
        DrawSmallMove(target, flags, record, place, part, x, y);
        return;
    }

    // Restoring comes before saving, or the old pointer would be saved as part of the new
    // background.
    if ((flags & kRestore) && record.valid)
        target->Blit(record.saved.left, record.saved.top, record.background, record.source, kCopy);
    if (nothingShown)
        return;
    if (flags & kSave) {
        record.valid = m_visible;
        if (m_visible) {
            record.saved = place;
            record.source = part;
            record.background->Blit(part.left, part.top, target, place, kCopy);
        }
    }
    if ((flags & kDraw) && m_visible) {
        // The element is drawn whole at (0, 0) over the background, and only the visible part
        // reaches the target.
        m_work->Blit(part.left, part.top, record.background, record.source, kCopy);
        DrawPointer(target, 0, 0, place, part);
    }
}

void NGfxCursor::DrawSmallMove(NGfxSurface* target, uint32_t flags, Record& record, const NGfxRect& place,
                               const NGfxRect& part, int32_t x, int32_t y)
{
    const NGfxRect old = record.saved;
    NGfxRect both;
    // An old place of 100 to 132 and a new one of 110 to 142 give a union of 100 to 142, with the
    // new pointer at column 10 of the work surface.
    both.Union(place, old);
    m_work->SetColor(0);
    m_work->FillRect(0, 0, m_work->GetWidth(), m_work->GetHeight());
    m_work->Blit(old.left - both.left, old.top - both.top, record.background, record.source, kCopy);
    // The strips of the union around the old place come from the target.
    const NGfxRect strips[] = {
        {both.left, both.top, old.left, both.bottom},
        {old.left, both.top, old.right, old.top},
        {old.right, both.top, both.right, both.bottom},
        {old.left, old.bottom, old.right, both.bottom},
    };
    // A side on which the union does not reach past the old place gives an empty strip. Moving
    // right by 10 leaves the left strip empty and the right one 10 wide.
    for (const NGfxRect& strip : strips) {
        if (!strip.IsEmpty())
            m_work->Blit(strip.left - both.left, strip.top - both.top, target, strip, kCopy);
    }
    // Saving has to happen before DrawPointer: until then the work surface holds pure background,
    // without a pointer.
    if (flags & kSave) {
        record.valid = m_visible;
        if (m_visible) {
            record.saved = place;
            record.source = part;
            record.background->Blit(0, 0, m_work, Sized(x - both.left, y - both.top, GetWidth(), GetHeight()), kCopy);
        }
    }
    DrawPointer(target, x - both.left, y - both.top, both, Sized(0, 0, both.Width(), both.Height()));
}

// Expects the background already in m_work. If the lock fails, the blit still runs and shows the
// background alone, which takes the old pointer away.
void NGfxCursor::DrawPointer(NGfxSurface* target, int32_t x, int32_t y, const NGfxRect& at, const NGfxRect& part)
{
    m_element->Update(this);
    if (m_work->Lock()) {
        m_element->Draw(m_work, x, y, this);
        m_work->Unlock();
    }
    target->Blit(at.left, at.top, m_work, part, kCopy);
}
