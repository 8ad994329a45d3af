/*
 * Builds joystick events in the device's own pool, hands them to the base queue and answers
 * bounds-checked questions about the state. Posting does not touch m_state, which is cleared, aged
 * and read here; filling it is left to derived devices. The post methods meet in Post, which holds
 * the lock over both pool and queue.
 */
#include "Inp/NInpJoystick.h"

NInpJoystick::NInpJoystick()
{
    // A virtual call in a constructor stops at this class, so a derived Reset does not run here.
    Reset();
}

void NInpJoystick::Reset()
{
    NSysCriticalSection::Guard guard(m_lock);
    FlushEvents();
    m_state = {};
    for (int32_t i = 0; i < kButtons; ++i)
        m_map[i] = static_cast<uint8_t>(i);
}

void NInpJoystick::AgeStates()
{
    NSysCriticalSection::Guard guard(m_lock);
    for (uint8_t& state : m_state.buttons)
        state = AgeState(state);
}

void NInpJoystick::PostButtonEvent(int32_t button, bool down, uint32_t time)
{
    if (button < 0 || button >= kButtons)
        return;
    NSysCriticalSection::Guard guard(m_lock);
    // The event carries the mapped button number, not the one passed in.
    Post(down ? NInpJoystickEvent::buttonDown : NInpJoystickEvent::buttonUp, m_map[button], down ? 1 : 0, time);
}

void NInpJoystick::PostAxisEvent(uint32_t type, int32_t value, uint32_t time)
{
    Post(type, 0, value, time);
}

void NInpJoystick::PostIndexedEvent(uint32_t type, int32_t index, int32_t value, uint32_t time)
{
    Post(type, index, value, time);
}

void NInpJoystick::Post(uint32_t type, int32_t index, int32_t value, uint32_t time)
{
    NSysCriticalSection::Guard guard(m_lock);
    NInpJoystickEvent* event = m_events.Alloc();
    event->type = type;
    event->index = index;
    event->value = value;
    PostEvent(event, time);
}

uint8_t NInpJoystick::ButtonState(int32_t logical)
{
    NSysCriticalSection::Guard guard(m_lock);
    return logical >= 0 && logical < kButtons ? m_state.buttons[logical] : 0;
}

int32_t NInpJoystick::Axis(int32_t index)
{
    NSysCriticalSection::Guard guard(m_lock);
    return index >= 0 && index < kAxes ? m_state.axes[index] : 0;
}

bool NInpJoystick::ButtonSeen(int32_t button)
{
    NSysCriticalSection::Guard guard(m_lock);
    // Button 37 is bit 5 of word 1: 37 / 32 = 1 and 37 % 32 = 5.
    return button >= 0 && button < kButtons && (m_state.buttonBits[button / 32] >> (button % 32) & 1) != 0;
}

void NInpJoystick::FreeEvent(void* event)
{
    NSysCriticalSection::Guard guard(m_lock);
    m_events.Free(event);
}
