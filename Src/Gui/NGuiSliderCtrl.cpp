/*
 * Turns key presses, clicks beside the thumb and thumb drags into a new position, then tells the
 * owner with a scroll message. Handlers work out a target in 64 bits, clamp it and hand it to
 * SetPos, which sends a message; WindowProc stores the value and repaints, and Notify comes last.
 * Painting and hit testing share one geometry: TrackRect insets the client area by half a thumb,
 * ValueToPixel and PixelToValue map between range and track, and ThumbRect places the thumb. Mouse
 * capture doubles as the sign that a drag is under way.
 */
#include "Gui/NGuiSliderCtrl.h"

#include <algorithm>

#include "Gui/NGuiManager.h"
#include "Gui/NGuiScanCode.h"
#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysScriptValue.h"

namespace Msg = PlatWindowMessage;
namespace Tbm = NGuiSliderMessage;

namespace {

// a / b rounded toward minus infinity, for a positive b.
int64_t FloorDivide(int64_t a, int64_t b) noexcept
{
    // Plain division rounds toward zero, which would shift pixels before the track's start by one
    // value: -7 / 2 gives -3, this gives -4.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

intptr_t NGuiSliderCtrl::Send(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return NGuiManager::Get()->SendMessage(this, message, wParam, lParam);
}

// The thumb's extent along the track. Without a thumb it is 0, so the track then spans the whole
// client area.
int32_t NGuiSliderCtrl::ThumbSize() const
{
    if (!m_thumb)
        return 0;
    return IsVertical() ? m_thumb->GetHeight() : m_thumb->GetWidth();
}

// The path of the thumb's centre, hence half a thumb less at both ends. A client width of 100 and
// a thumb of 10 give a track from 5 to 95, 90 long.
NGfxRect NGuiSliderCtrl::TrackRect() const
{
    NGfxRect track = GetClientSize();
    const int32_t half = ThumbSize() / 2;
    if (IsVertical()) {
        track.top += half;
        track.bottom -= half;
    } else {
        track.left += half;
        track.right -= half;
    }
    return track;
}

int32_t NGuiSliderCtrl::TrackLength() const
{
    const NGfxRect track = TrackRect();
    return static_cast<int32_t>(IsVertical() ? track.Height() : track.Width());
}

// Guards the two conversions below, which divide by the range and by the track length.
bool NGuiSliderCtrl::Degenerate() const
{
    return m_min >= m_max || TrackLength() < 1;
}

// Takes 64 bits so that position plus or minus a step can't wrap before it is limited.
int32_t NGuiSliderCtrl::Clamp(int64_t value) const
{
    // std::clamp needs its lower bound not to exceed the upper one, so an inverted range is
    // answered first.
    if (m_min >= m_max)
        return m_min;
    return static_cast<int32_t>(std::clamp<int64_t>(value, m_min, m_max));
}

int32_t NGuiSliderCtrl::ValueToPixel(int32_t value) const
{
    if (Degenerate())
        return 0;
    // Rounds toward the start: with a range of 0 to 100 on a track of 90, value 50 gives pixel 45
    // and value 33 gives 29.
    return static_cast<int32_t>((int64_t{value} - m_min) * TrackLength() / (int64_t{m_max} - m_min));
}

// The result isn't limited to the range: a pixel before the track gives a value below the minimum,
// so callers clamp it.
int32_t NGuiSliderCtrl::PixelToValue(int32_t pixel) const
{
    if (Degenerate())
        return m_min;
    const int64_t length = TrackLength();
    // Adding half a divisor before the floor rounds to the nearest value. For 0 to 100 on a track
    // of 90, pixel 29 gives (5800 + 90) / 180, so 32; a value doesn't always survive the trip to a
    // pixel and back.
    return static_cast<int32_t>(m_min + FloorDivide(2 * (int64_t{m_max} - m_min) * pixel + length, 2 * length));
}

NGfxRect NGuiSliderCtrl::ThumbRect() const
{
    NGfxRect thumb = TrackRect();
    const int32_t size = ThumbSize();
    const int32_t pixel = ValueToPixel(m_position);
    if (IsVertical()) {
        // Taking off half the thumb cancels the track's inset, so at pixel 0 the thumb starts at
        // the client's edge.
        thumb.top = thumb.top + pixel - size / 2;
        thumb.bottom = thumb.top + size;
        // Across the track the thumb fills the client area, so a press at any height or breadth
        // there can grab it.
        thumb.left = 0;
        thumb.right = static_cast<int32_t>(GetClientSize().Width());
    } else {
        thumb.left = thumb.left + pixel - size / 2;
        thumb.right = thumb.left + size;
        thumb.top = 0;
        thumb.bottom = static_cast<int32_t>(GetClientSize().Height());
    }
    return thumb;
}

intptr_t NGuiSliderCtrl::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Numbers outside the slider's block go to the base class. Those inside it without a case end
    // in the default and give -1.
    if (message < 0x10000 || message > Tbm::kGetThumbLength)
        return NGuiWindow::WindowProc(message, wParam, lParam);
    // For the numeric messages only; the rectangle messages below read the full lParam, which is a
    // pointer.
    const auto value = static_cast<int32_t>(lParam);
    switch (message) {
    case Tbm::kGetPos:
        return m_position;
    case Tbm::kGetRangeMin:
        return m_min;
    case Tbm::kGetRangeMax:
        return m_max;
    case Tbm::kSetPos:
        m_position = Clamp(value);
        Invalidate();
        return 0;
    case Tbm::kSetRange:
        // The casts restore the sign of each half: 0x0064FFF6 gives a range of -10 to 100.
        m_min = static_cast<int16_t>(lParam & 0xFFFF);
        m_max = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
        m_position = Clamp(m_position);
        Invalidate();
        return 0;
    case Tbm::kSetRangeMin:
        m_min = value;
        // A position below the new minimum is pulled up to it; a higher one stays.
        m_position = std::max(m_position, m_min);
        Invalidate();
        return 0;
    case Tbm::kSetRangeMax:
        m_max = value;
        m_position = std::min(m_position, m_max);
        Invalidate();
        return 0;
    case Tbm::kSetPageSize:
        // The sender gets the previous size back.
        return std::exchange(m_pageSize, value);
    case Tbm::kGetPageSize:
        return m_pageSize;
    case Tbm::kSetLineSize:
        return std::exchange(m_lineSize, value);
    case Tbm::kGetLineSize:
        return m_lineSize;
    case Tbm::kGetThumbRect:
        *reinterpret_cast<NGfxRect*>(lParam) = ThumbRect();
        return 0;
    case Tbm::kGetChannelRect:
        *reinterpret_cast<NGfxRect*>(lParam) = GetClientSize();
        return 0;
    case Tbm::kGetThumbLength:
        return ThumbSize();
    default:
        return -1;  // tics, selections and thumb length setting
    }
}

intptr_t NGuiSliderCtrl::OnCreate(NGuiCreateRecord* record)
{
    m_min = 0;
    m_position = 0;
    // The created width serves as the first maximum. Import replaces it, and without a record the
    // range is empty.
    m_max = record ? record->cx : 0;
    m_lineSize = 1;
    m_pageSize = 1;
    return 0;
}

void NGuiSliderCtrl::Notify(uint32_t code)
{
    uintptr_t wParam = code;
    // The high half carries the low 16 bits of the position, so -1 arrives as 0xFFFF. Other codes
    // leave it 0, and GetPos gives the full value.
    if (code == NGuiSliderNotify::kThumbTrack)
        wParam |= uintptr_t{static_cast<uint16_t>(m_position)} << 16;
    // The slider's own pointer goes along, so an owner with several sliders can tell which one
    // moved.
    NGuiManager::Get()->SendMessage(GetOwner(), IsVertical() ? Msg::kVScroll : Msg::kHScroll, wParam,
                                    reinterpret_cast<intptr_t>(this));
}

void NGuiSliderCtrl::OnKeyDown(uintptr_t key, int32_t, int32_t)
{
    namespace Key = NGuiScanCode;
    int64_t target = 0;
    uint32_t code = 0;
    switch (key) {
    case Key::kHome:
        target = m_min;
        code = NGuiSliderNotify::kTop;
        break;
    case Key::kUp:
    case Key::kLeft:
        target = int64_t{m_position} - m_lineSize;
        code = NGuiSliderNotify::kLineUp;
        break;
    case Key::kPageUp:
        target = int64_t{m_position} - m_pageSize;
        code = NGuiSliderNotify::kPageUp;
        break;
    case Key::kRight:
    case Key::kDown:
        target = int64_t{m_position} + m_lineSize;
        code = NGuiSliderNotify::kLineDown;
        break;
    case Key::kPageDown:
        target = int64_t{m_position} + m_pageSize;
        code = NGuiSliderNotify::kPageDown;
        break;
    case Key::kEnd:
        target = m_max;
        code = NGuiSliderNotify::kBottom;
        break;
    default:
        // Other keys neither move the thumb nor reach the owner.
        return;
    }
    // The position is stored before the owner hears of it, so GetPos in the owner's handler gives
    // the new value. A key at the end of the range still notifies.
    SetPos(Clamp(target));
    Notify(code);
}

void NGuiSliderCtrl::OnKeyUp(uintptr_t, int32_t, int32_t)
{
    // The owner hears of the lost focus as after a real focus change.
    Send(Msg::kKillFocus, 0, 0);
}

void NGuiSliderCtrl::OnLButtonDown(uintptr_t, int32_t x, int32_t y)
{
    const NGfxRect thumb = ThumbRect();
    if (thumb.Contains(x, y)) {
        // With the capture held, OnMouseMove treats moves as a drag. The grab offset keeps the
        // thumb from jumping to the pointer.
        NGuiManager::Get()->SetCapture(this);
        m_grabX = x - thumb.left;
        m_grabY = y - thumb.top;
        return;
    }
    // The press missed the thumb, so whatever isn't past its far edge pages back.
    const bool forward = IsVertical() ? y >= thumb.bottom : x >= thumb.right;
    // The page size is widened before it is negated, since the lowest 32-bit value has no positive
    // counterpart.
    SetPos(Clamp(int64_t{m_position} + (forward ? m_pageSize : -int64_t{m_pageSize})));
    Notify(forward ? NGuiSliderNotify::kPageDown : NGuiSliderNotify::kPageUp);
}

void NGuiSliderCtrl::OnMouseMove(uintptr_t, int32_t x, int32_t y)
{
    if (NGuiManager::Get()->GetCapture() != this)
        return;
    // The thumb's new start, as a pixel along the track.
    const NGfxRect track = TrackRect();
    const int32_t start = IsVertical() ? y - m_grabY - track.top : x - m_grabX - track.left;
    // Half a thumb turns the leading edge into the centre that PixelToValue expects. With the
    // track starting at 5, a thumb of 10 grabbed at 3 and the pointer at 48, start is 40 and the
    // pixel 45.
    SetPos(Clamp(PixelToValue(start + ThumbSize() / 2)));
    Notify(NGuiSliderNotify::kThumbTrack);
}

void NGuiSliderCtrl::OnLButtonUp(uintptr_t, int32_t, int32_t)
{
    NGuiManager* manager = NGuiManager::Get();
    if (manager->GetCapture() != this)
        return;
    // Sent while the capture is still held, and only after a drag; a paging click takes no capture
    // and ends without it.
    Notify(NGuiSliderNotify::kThumbPosition);
    manager->ReleaseCapture();
    manager->SetFocus(this);
}

void NGuiSliderCtrl::Draw(NGfxSurface* surface)
{
    OnEraseBkgnd(surface);
    if (m_thumb) {
        const NGfxRect thumb = ThumbRect();
        m_thumb->Draw(surface, thumb.left, thumb.top, this);
    }
}

int32_t NGuiSliderCtrl::GetPos()
{
    // Like the other accessors, this goes through the manager, so WindowProc stays the one place
    // that answers.
    return static_cast<int32_t>(Send(Tbm::kGetPos, 0, 0));
}

void NGuiSliderCtrl::SetPos(int32_t position)
{
    Send(Tbm::kSetPos, 1, position);
}

int32_t NGuiSliderCtrl::GetRangeMin()
{
    return static_cast<int32_t>(Send(Tbm::kGetRangeMin, 0, 0));
}

int32_t NGuiSliderCtrl::GetRangeMax()
{
    return static_cast<int32_t>(Send(Tbm::kGetRangeMax, 0, 0));
}

void NGuiSliderCtrl::SetRangeMin(int32_t value, bool redraw)
{
    Send(Tbm::kSetRangeMin, redraw ? 1 : 0, value);
}

void NGuiSliderCtrl::SetRangeMax(int32_t value, bool redraw)
{
    Send(Tbm::kSetRangeMax, redraw ? 1 : 0, value);
}

void NGuiSliderCtrl::SetLineSize(int32_t size)
{
    Send(Tbm::kSetLineSize, 0, size);
}

int32_t NGuiSliderCtrl::GetPageSize()
{
    return static_cast<int32_t>(Send(Tbm::kGetPageSize, 0, 0));
}

void NGuiSliderCtrl::SetPageSize(int32_t size)
{
    Send(Tbm::kSetPageSize, 0, size);
}

void NGuiSliderCtrl::GetThumbRect(NGfxRect& out)
{
    Send(Tbm::kGetThumbRect, 0, reinterpret_cast<intptr_t>(&out));
}

void NGuiSliderCtrl::SetThumb(NGfxElement* element)
{
    m_thumb.Reset(element);
    Invalidate();
}

bool NGuiSliderCtrl::Import(const NSysScriptValue& table)
{
    if (!NGuiWindow::Import(table))
        return false;
    if (const NSysScriptValue* thumb = table.FindChild("Thumb"); thumb && thumb->GetType() == NSysScriptValue::kTable) {
        NGfxElement* element = NGfxElement::CreateFromKeyList(thumb);
        // This count keeps the element alive while SetThumb takes it over; it is given back
        // straight after.
        if (element)
            element->AddRef();
        SetThumb(element);
        if (element)
            element->Release();
    }
    // A missing child and one of another type both give the fallback.
    auto integer = [&table](const char* name, int32_t fallback) {
        const NSysScriptValue* value = table.FindChild(name);
        return value && value->GetType() == NSysScriptValue::kInteger ? value->GetInteger() : fallback;
    };
    m_min = integer("MinRange", m_min);
    m_max = integer("MaxRange", 100);
    m_lineSize = integer("LineSize", m_lineSize);
    m_pageSize = integer("PageSize", m_pageSize);
    // Comes after the range because SetPos clamps to it: with MinRange 10 and no Position, a
    // position of 0 becomes 10.
    SetPos(integer("Position", m_position));
    return true;
}
