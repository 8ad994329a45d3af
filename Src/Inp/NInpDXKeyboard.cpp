#include "Inp/NInpDXKeyboard.h"

#include "Inp/NInpException.h"
#include "Plat/PlatEvent.h"
#include "Plat/PlatInputProvider.h"
#include "Sys/NSysLog.h"

namespace {

void Check(uint32_t result)
{
    if (PlatInputResult::Failed(result))
        NInpThrowError(NInpException::none, result);
}

bool Lost(uint32_t result)
{
    return result == PlatInputResult::kInputLost || result == PlatInputResult::kNotAcquired;
}

}  // namespace

NInpDXKeyboard::NInpDXKeyboard(PlatInputProvider& provider) : m_provider(provider) {}

NInpDXKeyboard::~NInpDXKeyboard()
{
    if (m_device) {
        m_device->SetEventNotification(nullptr);
        m_device->Unacquire();
    }
}

bool NInpDXKeyboard::Create(PlatMainWindow* window)
{
    m_window = window;
    Check(m_provider.CreateDevice(PlatInputKind::keyboard, nullptr, m_device));
    Check(m_device->SetDataFormat(PlatInputLayout::kKeyboardStateSize));
    Check(m_device->SetCooperativeLevel(window, false, true));
    m_event = std::make_shared<PlatEvent>(false, false);
    Check(m_device->SetEventNotification(m_event));
    Check(m_device->SetBufferSize(kBufferSize));
    return true;
}

bool NInpDXKeyboard::IsAcquired()
{
    if (!m_device)
        return false;
    uint8_t state[kKeys];
    const uint32_t result = m_device->GetState(state);
    NSysCriticalSection::Guard guard(m_lock);
    m_acquired = !Lost(result);
    return m_acquired;
}

bool NInpDXKeyboard::Acquire()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    if (m_device->Acquire() != PlatInputResult::kOk)
        return false;
    m_acquired = true;
    uint8_t state[kKeys];
    if (m_device->GetState(state) == PlatInputResult::kOk)
        for (int32_t i = 0; i < kKeys; ++i)
            if ((state[i] & kDown) == 0)
                m_states[m_map[i]] &= static_cast<uint8_t>(~kDown);
    return true;
}

bool NInpDXKeyboard::Unacquire()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    if (m_device->Unacquire() != PlatInputResult::kOk)
        return false;
    m_acquired = false;
    return true;
}

bool NInpDXKeyboard::ReadBuffered()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    PlatInputRecord records[kBufferSize];
    uint32_t count = kBufferSize;
    uint32_t result = m_device->GetData(records, count, false);
    if (result == PlatInputResult::kInputLost) {
        if (m_device->Acquire() != PlatInputResult::kOk)
            return false;
        m_acquired = true;
        count = kBufferSize;
        result = m_device->GetData(records, count, false);
    }
    if (result == PlatInputResult::kBufferOverflow)
        NSysLog("NORVO: DirectInput keyboard buffer overflow.  %d\n", static_cast<int>(count));
    else if (result != PlatInputResult::kOk)
        return false;
    if (count == 0)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const auto code = static_cast<uint8_t>(records[i].offset);
        const bool down = (records[i].data & kDown) != 0;
        uint8_t& state = m_states[m_map[code]];
        state = ChangeState(state, down);
        PostKeyEvent(code, down, 1, records[i].time);
    }
    return true;
}

uint32_t NInpDXKeyboard::GetState(uint8_t (&buffer)[kKeys])
{
    uint32_t result = m_device->GetState(buffer);
    if (result == PlatInputResult::kInputLost && m_device->Acquire() == PlatInputResult::kOk) {
        m_acquired = true;
        result = m_device->GetState(buffer);
    }
    return result;
}

bool NInpDXKeyboard::ReadState()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    uint8_t state[kKeys];
    if (GetState(state) != PlatInputResult::kOk)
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
    uint32_t count = PlatInputDevice::kUnlimited;
    const uint32_t result = m_device->GetData(nullptr, count, false);
    if (Lost(result)) {
        m_acquired = m_device->Acquire() == PlatInputResult::kOk;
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
    const uint32_t result = m_device->GetData(nullptr, count, true);
    if (Lost(result)) {
        m_acquired = m_device->Acquire() == PlatInputResult::kOk;
        return false;
    }
    return !PlatInputResult::Failed(result) && count != 0;
}
