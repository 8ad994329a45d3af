/*
 * Sits between the input devices and their platform device, turning result codes into exceptions,
 * a yes-or-no answer or one retry. Create has to run first, because it makes both the device and
 * the event that Notify and Recooperate hand over. GetData and GetState take no lock themselves;
 * the devices' read methods hold m_lock around them.
 */
#include "Inp/NInpDXDeviceLink.h"

#include "Inp/NInpException.h"
#include "Plat/PlatEvent.h"
#include "Plat/PlatInputProvider.h"

NInpDXDeviceLink::~NInpDXDeviceLink()
{
    if (m_device) {
        // Check would throw out of a destructor, so both results are ignored.
        m_device->SetEventNotification(nullptr);
        m_device->Unacquire();
    }
}

void NInpDXDeviceLink::Check(uint32_t result)
{
    if (PlatInputResult::Failed(result))
        NInpThrowError(NInpException::none, result);
}

bool NInpDXDeviceLink::Lost(uint32_t result)
{
    return result == PlatInputResult::kInputLost || result == PlatInputResult::kNotAcquired;
}

void NInpDXDeviceLink::Create(PlatInputProvider& provider, PlatInputKind kind, const PlatGuid* instance)
{
    Check(provider.CreateDevice(kind, instance, m_device));
    m_event = std::make_shared<PlatEvent>(false, false);
}

void NInpDXDeviceLink::Notify()
{
    Check(m_device->SetEventNotification(m_event));
}

bool NInpDXDeviceLink::IsAcquired(std::span<uint8_t> state)
{
    if (!m_device)
        return false;
    const uint32_t result = m_device->GetState(state);
    NSysCriticalSection::Guard guard(m_lock);
    m_acquired = !Lost(result);
    return m_acquired;
}

bool NInpDXDeviceLink::Reacquire()
{
    NSysCriticalSection::Guard guard(m_lock);
    m_acquired = m_device && m_device->Acquire() == PlatInputResult::kOk;
    return m_acquired;
}

void NInpDXDeviceLink::Recooperate(PlatMainWindow* window, bool exclusive)
{
    // The device must not be acquired here, since DirectInput refuses these changes on an acquired
    // device; SetCooperativeLevel lets it go first.
    Check(m_device->SetEventNotification(nullptr));
    Check(m_device->SetCooperativeLevel(window, exclusive, true));
    Check(m_device->SetEventNotification(m_event));
}

uint32_t NInpDXDeviceLink::GetData(PlatInputRecord* records, uint32_t& count)
{
    // The call overwrites count, so the capacity is kept for the retry: a count of 256 that came
    // back as 0 would otherwise ask for no records.
    const uint32_t room = count;
    uint32_t result = m_device->GetData(records, count, false);
    // Only lost input is retried; kNotAcquired goes back to the caller unchanged.
    if (result == PlatInputResult::kInputLost) {
        if (m_device->Acquire() != PlatInputResult::kOk)
            return result;
        m_acquired = true;
        count = room;
        result = m_device->GetData(records, count, false);
    }
    return result;
}

uint32_t NInpDXDeviceLink::GetState(std::span<uint8_t> state)
{
    uint32_t result = m_device->GetState(state);
    if (result == PlatInputResult::kInputLost && m_device->Acquire() == PlatInputResult::kOk) {
        m_acquired = true;
        result = m_device->GetState(state);
    }
    return result;
}
