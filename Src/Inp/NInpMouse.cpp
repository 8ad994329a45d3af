/*
 * Keeps the pointer inside the clip rectangle and turns button changes and moves into events in
 * window message form. Posting changes neither the position nor the button states; it takes the
 * coordinates from its caller and the key flags from m_state. SetPosition is the one place that
 * clamps, and SetClipRect goes through it. Public methods take the lock themselves, so they may be
 * called from one another.
 */
#include "Inp/NInpMouse.h"

#include <algorithm>
#include <iterator>

#include "Plat/PlatWindowMessage.h"

NInpMouse::NInpMouse()
{
    Reset();
    MapButtons(false);
}

void NInpMouse::Reset()
{
    NSysCriticalSection::Guard guard(m_lock);
    FlushEvents();
    // Position, clip rectangle, button map and exclusive flag survive a reset.
    m_state = {};
}

void NInpMouse::AgeStates()
{
    NSysCriticalSection::Guard guard(m_lock);
    // A fresh press, 0xC0, ages to 0x90 and then to 0x80, where it stays while held; a release,
    // 0x20, ages to 0x08 and then to 0.
    for (uint8_t& state : m_state.buttons)
        state = AgeState(state);
}

bool NInpMouse::SetPosition(int32_t x, int32_t y)
{
    NSysCriticalSection::Guard guard(m_lock);
    // Raised first, then lowered: an empty rectangle leaves right - 1, bottom - 1.
    x = std::max(x, m_clip.left);
    y = std::max(y, m_clip.top);
    // The right and bottom edges lie outside the rectangle: with left 0 and right 640, x = 700
    // becomes 639.
    x = std::min(x, m_clip.right - 1);
    y = std::min(y, m_clip.bottom - 1);
    m_position = NInpPoint{x, y};
    return true;
}

void NInpMouse::SetExclusive(bool exclusive)
{
    NSysCriticalSection::Guard guard(m_lock);
    m_exclusive = exclusive;
}

bool NInpMouse::IsExclusive()
{
    NSysCriticalSection::Guard guard(m_lock);
    return m_exclusive;
}

void NInpMouse::GetPosition(int32_t& x, int32_t& y)
{
    NSysCriticalSection::Guard guard(m_lock);
    x = m_position.x;
    y = m_position.y;
}

PlatRect NInpMouse::GetClipRect()
{
    NSysCriticalSection::Guard guard(m_lock);
    return m_clip;
}

bool NInpMouse::SetClipRect(const PlatRect& rect)
{
    NSysCriticalSection::Guard guard(m_lock);
    m_clip = rect;
    // The new rectangle must be stored first, as this call clamps the old position against it.
    return SetPosition(m_position.x, m_position.y);
}

void NInpMouse::MapButtons(bool swapped)
{
    NSysCriticalSection::Guard guard(m_lock);
    m_map[0] = swapped ? 1 : 0;
    m_map[1] = swapped ? 0 : 1;
    m_map[2] = 2;
    m_map[3] = 3;
}

uint8_t NInpMouse::ButtonState(int32_t logical)
{
    NSysCriticalSection::Guard guard(m_lock);
    return logical >= 0 && logical < kButtons ? m_state.buttons[logical] : 0;
}

NInpPoint NInpMouse::DownPoint(int32_t logical)
{
    NSysCriticalSection::Guard guard(m_lock);
    return logical >= 0 && logical < kButtons ? m_state.down[logical] : NInpPoint{};
}

NInpPoint NInpMouse::UpPoint(int32_t logical)
{
    NSysCriticalSection::Guard guard(m_lock);
    return logical >= 0 && logical < kButtons ? m_state.up[logical] : NInpPoint{};
}

void NInpMouse::PostButtonEvent(int32_t button, bool down, int32_t x, int32_t y, uint32_t time)
{
    using namespace PlatWindowMessage;
    static constexpr uint32_t kMessages[] = {kLeftButtonDown, kLeftButtonUp,     kRightButtonDown,
                                             kRightButtonUp,  kMiddleButtonDown, kMiddleButtonUp};
    // The table holds a down and an up message per button, so button 1 going up is 1 * 2 + 1 = 3,
    // the right button's up message. Button 3 starts at 6, past the end, and posts nothing.
    const int32_t index = button * 2 + (down ? 0 : 1);
    if (button < 0 || index >= static_cast<int32_t>(std::size(kMessages)))
        return;
    PostMouseEvent(kMessages[index], button, down, x, y, time);
}

void NInpMouse::PostMoveEvent(int32_t x, int32_t y, uint32_t time)
{
    PostMouseEvent(PlatWindowMessage::kMouseMove, 0, false, x, y, time);
}

void NInpMouse::PostMouseEvent(uint32_t message, int32_t button, bool down, int32_t x, int32_t y, uint32_t time)
{
    NSysCriticalSection::Guard guard(m_lock);
    NInpEvent* event = m_events.Alloc();
    event->message = message;
    // The flags are read from the states at this moment, so a press shows up in its own event if
    // the caller updated m_state first.
    event->wParam = KeyFlags();
    // Without the mask a negative x would overwrite y: x = -1, y = 2 gives 0x0002FFFF.
    event->lParam = static_cast<uint32_t>(y) << 16 | (static_cast<uint32_t>(x) & 0xFFFF);
    event->buttonOrKey = button;
    event->down = down ? 1 : 0;
    PostEvent(event, time);
}

uint32_t NInpMouse::KeyFlags()
{
    // Any bit counts, so a release still carries its button until aged.
    uint32_t flags = ModifierFlags();
    if (m_state.buttons[m_map[0]] != 0)
        flags |= 1;
    if (m_state.buttons[m_map[1]] != 0)
        flags |= 2;
    if (m_state.buttons[m_map[2]] != 0)
        flags |= 0x10;
    return flags;
}

void NInpMouse::FreeEvent(void* event)
{
    NSysCriticalSection::Guard guard(m_lock);
    m_events.Free(event);
}
