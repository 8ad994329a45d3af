/*
 * Keeps the key states in step with the system keyboard. ReadBuffered replays queued records as
 * state changes and key events, while ReadState takes the states from a snapshot and posts
 * nothing. Reset empties the queue before it takes a snapshot, so old records cannot be replayed
 * over newer states. Reset and HasPendingData query the device directly and therefore handle lost
 * input themselves.
 */
#include "Inp/NInpDXKeyboard.h"

#include "Plat/PlatInputProvider.h"
#include "Sys/NSysLog.h"

using Link = NInpDXDeviceLink;

NInpDXKeyboard::NInpDXKeyboard(PlatInputProvider& provider) : m_provider(provider), m_device(m_lock) {}

NInpDXKeyboard::~NInpDXKeyboard() = default;

bool NInpDXKeyboard::Create(PlatMainWindow* window)
{
    m_window = window;
    m_device.Create(m_provider, PlatInputKind::keyboard, nullptr);
    // The settings are made before the first acquire, since DirectInput refuses them on an
    // acquired device.
    Link::Check(m_device->SetDataFormat(PlatInputLayout::kKeyboardStateSize));
    Link::Check(m_device->SetCooperativeLevel(window, false, true));
    m_device.Notify();
    Link::Check(m_device->SetBufferSize(kBufferSize));
    return true;
}

bool NInpDXKeyboard::IsAcquired()
{
    uint8_t state[kKeys];
    return m_device.IsAcquired(state);
}

bool NInpDXKeyboard::Acquire()
{
    // Runs under the link's lock once the device is taken. It only clears down bits: a key found
    // down is not marked here, and a failed snapshot leaves the states alone.
    return m_device.Acquire([this] {
        uint8_t state[kKeys];
        if (m_device->GetState(state) == PlatInputResult::kOk)
            for (int32_t i = 0; i < kKeys; ++i)
                if ((state[i] & kDown) == 0)
                    m_states[m_map[i]] &= static_cast<uint8_t>(~kDown);
    });
}

bool NInpDXKeyboard::Unacquire()
{
    // Nothing is reset, unlike the mouse and joystick; the next Acquire clears keys released in
    // between.
    return m_device.Unacquire([] {});
}

bool NInpDXKeyboard::ReadBuffered()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    PlatInputRecord records[kBufferSize];
    uint32_t count = kBufferSize;
    const uint32_t result = m_device.GetData(records, count);
    if (result == PlatInputResult::kBufferOverflow)
        NSysLog("NORVO: DirectInput keyboard buffer overflow.  %d\n", static_cast<int>(count));
    else if (result != PlatInputResult::kOk)
        return false;
    if (count == 0)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        // The offset is the key's code, as the state has one byte per key; the cast keeps the
        // index within 0 to 255.
        const auto code = static_cast<uint8_t>(records[i].offset);
        const bool down = (records[i].data & kDown) != 0;
        uint8_t& state = m_states[m_map[code]];
        state = ChangeState(state, down);
        PostKeyEvent(code, down, 1, records[i].time);
    }
    return true;
}

bool NInpDXKeyboard::ReadState()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    uint8_t state[kKeys];
    if (m_device.GetState(state) != PlatInputResult::kOk)
        return false;
    for (int32_t i = 0; i < kKeys; ++i)
        m_states[i] = state[i] & kDown;
    return true;
}

void NInpDXKeyboard::Reset()
{
    NSysCriticalSection::Guard guard(m_lock);
    NInpKeyboard::Reset();
    if (!m_device)
        return;
    // Without a record array and with no limit, the read discards everything waiting.
    uint32_t count = PlatInputDevice::kUnlimited;
    const uint32_t result = m_device->GetData(nullptr, count, false);
    if (Link::Lost(result)) {
        // Still lost: the next poll tries again.
        static_cast<void>(m_device.Reacquire());
        return;
    }
    if (!PlatInputResult::Failed(result))
        ReadState();
}

bool NInpDXKeyboard::HasPendingData()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    uint32_t count = PlatInputDevice::kUnlimited;
    // The last argument makes this a peek: three waiting records give a count of 3 and stay queued
    // for ReadBuffered.
    const uint32_t result = m_device->GetData(nullptr, count, true);
    if (Link::Lost(result)) {
        // Still lost: the next poll tries again.
        static_cast<void>(m_device.Reacquire());
        return false;
    }
    return !PlatInputResult::Failed(result) && count != 0;
}
