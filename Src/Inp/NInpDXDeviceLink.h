#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Plat/PlatGuid.h"
#include "Plat/PlatInputDevice.h"
#include "Plat/PlatInputRecord.h"
#include "Sys/NSysCriticalSection.h"

class PlatEvent;
class PlatInputProvider;
class PlatMainWindow;

// The platform device behind a mouse, keyboard or joystick of the input
// library, its notification event and whether it is acquired: the acquire,
// release and re-acquire plumbing the three share. It works under the owning
// device's lock, which it is given.
class NInpDXDeviceLink {
public:
    explicit NInpDXDeviceLink(NSysCriticalSection& lock) noexcept : m_lock(lock) {}
    // Notification off and the device let go.
    ~NInpDXDeviceLink();
    NInpDXDeviceLink(const NInpDXDeviceLink&) = delete;
    NInpDXDeviceLink& operator=(const NInpDXDeviceLink&) = delete;

    // Throws NInpException for a failed result.
    static void Check(uint32_t result);
    // Input lost, or never acquired.
    static bool Lost(uint32_t result);

    // Makes the device (a joystick by its instance) with a notification
    // event; throws NInpException on failure.
    void Create(PlatInputProvider& provider, PlatInputKind kind, const PlatGuid* instance);
    // Gives the event to the device; throws NInpException on failure.
    void Notify();

    explicit operator bool() const noexcept { return m_device != nullptr; }
    PlatInputDevice* operator->() const noexcept { return m_device.get(); }
    PlatInputDevice* Get() const noexcept { return m_device.get(); }
    const std::shared_ptr<PlatEvent>& Event() const noexcept { return m_event; }
    bool IsAcquiredFlag() const noexcept { return m_acquired; }

    // Asks the device whether it is still acquired by reading the immediate
    // state into state; false without a device.
    bool IsAcquired(std::span<uint8_t> state);
    // The device acquired (then after() runs) or let go (then after()), under
    // the lock; false without a device or when the device refuses.
    template <class After>
    [[nodiscard]] bool Acquire(After after);
    template <class After>
    bool Unacquire(After after);
    // Acquires again after input was lost; the flag follows the answer.
    [[nodiscard]] bool Reacquire();
    // Changes the cooperative level with notification off meanwhile; an
    // acquired device is let go and taken again through the owner's own
    // Unacquire and Acquire. Throws NInpException on failure.
    template <class Owner>
    void SetCooperativeLevel(Owner& owner, PlatMainWindow* window, bool exclusive);

    // Up to count buffered records (count then holds how many), acquiring
    // once more when input was lost; the device's result.
    uint32_t GetData(PlatInputRecord* records, uint32_t& count);
    // The immediate state, acquiring once more when input was lost.
    uint32_t GetState(std::span<uint8_t> state);

private:
    void Recooperate(PlatMainWindow* window, bool exclusive);

    NSysCriticalSection& m_lock;
    std::unique_ptr<PlatInputDevice> m_device;
    std::shared_ptr<PlatEvent> m_event;
    bool m_acquired = false;
};

template <class After>
bool NInpDXDeviceLink::Acquire(After after)
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    if (m_device->Acquire() != PlatInputResult::kOk)
        return false;
    m_acquired = true;
    after();
    return true;
}

template <class After>
bool NInpDXDeviceLink::Unacquire(After after)
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    if (m_device->Unacquire() != PlatInputResult::kOk)
        return false;
    m_acquired = false;
    after();
    return true;
}

template <class Owner>
void NInpDXDeviceLink::SetCooperativeLevel(Owner& owner, PlatMainWindow* window, bool exclusive)
{
    NSysCriticalSection::Guard guard(m_lock);
    const bool wasAcquired = m_acquired;
    if (wasAcquired)
        owner.Unacquire();
    Recooperate(window, exclusive);
    if (wasAcquired)
        owner.Acquire();
}
