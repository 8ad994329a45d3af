#pragma once

#include <cstdint>

#include "Sys/NSysCriticalSection.h"
#include "Sys/NSysInputDeviceSeam.h"
#include "Sys/NSysNodePool.h"
#include "Sys/NSysObject.h"

class NInpSystem;

// The base of every input device: a lock, an enabled flag and a first-in
// first-out queue of events. The input thread posts while the main thread
// reads, so the queue, the event pools and the device's state are touched
// only under the lock. Events live in the derived device's pool: it copies
// them out (CopyEvent) and takes them back (FreeEvent).
class NInpDevice : public NSysObject, public NSysInputDeviceSeam {
public:
    NSYS_DECLARE_CLASS(NInpDevice, NSysObject);

    NInpDevice();
    ~NInpDevice() override;

    // Removes the oldest event into out (an NInpEvent, or an
    // NInpJoystickEvent for joysticks); false when none or disabled, out
    // untouched.
    virtual bool GetEvent(void* out);
    // Discards every queued event.
    virtual void FlushEvents();
    bool IsAcquired() override { return true; }
    bool Acquire() override { return true; }
    bool Unacquire() override { return true; }
    virtual void Reset() { FlushEvents(); }
    bool ReadBuffered() override { return false; }
    virtual bool ReadState() { return false; }
    // Moves the went-down and went-up bits of every state byte one period back.
    virtual void AgeStates() {}

    // Copies the newest queued event into out without removing it.
    bool PeekEvent(void* out);

    bool IsEnabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }
    void SetSystem(NInpSystem* system) noexcept { m_system = system; }
    NInpSystem* GetSystem() const noexcept { return m_system; }
    int32_t QueuedCount();
    int32_t QueueBlockCount();

    // One state byte aged: bits 7, 2-0 stay, the went-down and went-up bits
    // (6, 5) move to 4, 3.
    static uint8_t AgeState(uint8_t state) noexcept
    {
        return static_cast<uint8_t>((state & 0x87) | ((state >> 2) & 0x18));
    }

protected:
    static constexpr uint8_t kDown = 0x80;
    static constexpr uint8_t kWentDown = 0x40;
    static constexpr uint8_t kWentUp = 0x20;

    virtual void CopyEvent(const void* event, void* out) = 0;
    virtual void FreeEvent(void* event) = 0;

    // Queues an event of this device's pool, stamping its time field (its
    // first) with time, or the engine clock when time is 0. A disabled
    // device takes the event back at once.
    void PostEvent(void* event, uint32_t time);
    // A state byte that takes the down bit from data and records the change.
    static uint8_t ChangeState(uint8_t state, bool down) noexcept
    {
        return static_cast<uint8_t>((state & 0x7F) | (down ? kDown | kWentDown : kWentUp));
    }

    NSysCriticalSection m_lock;

private:
    struct Node {
        uint32_t link;
        uint32_t reserved;
        Node* next;
        void* event;
    };

    NInpSystem* m_system = nullptr;
    bool m_enabled = true;
    NSysNodePool m_nodes{sizeof(Node)};
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
};
