#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "Plat/PlatInputRecord.h"

class PlatEvent;
class PlatMainWindow;

// One input device as the engine drives it: a data format, a cooperative
// level, a notification event, a buffer of up to 256 records, acquisition
// and an immediate state. A feed (the SDL event pump, or a test's script)
// adds records and moves the focus; the engine reads on any thread. Every
// call takes the device's own lock, so the two sides never race.
//
// Focus: a foreground device acquires only while the main window has focus;
// losing it makes an acquired device "input lost" until it is acquired
// again. Records that arrive while it is not acquired are dropped.
class PlatInputDevice {
public:
    static constexpr uint32_t kMaxBuffer = 256;
    // A record count that asks for every waiting record.
    static constexpr uint32_t kUnlimited = 0xFFFFFFFF;

    PlatInputDevice(PlatInputKind kind, bool focused);
    virtual ~PlatInputDevice();
    PlatInputDevice(const PlatInputDevice&) = delete;
    PlatInputDevice& operator=(const PlatInputDevice&) = delete;

    PlatInputKind Kind() const noexcept { return m_kind; }

    // The engine's calls. Each answers a PlatInputResult.
    // The size of the immediate state: the kind's standard size (or the
    // joystick's extended one).
    virtual uint32_t SetDataFormat(uint32_t stateSize);
    virtual uint32_t SetCooperativeLevel(PlatMainWindow* window, bool exclusive, bool foreground);
    // Null stops notification.
    virtual uint32_t SetEventNotification(std::shared_ptr<PlatEvent> event);
    // 0 to kMaxBuffer records; 0 keeps none.
    virtual uint32_t SetBufferSize(uint32_t records);
    // The mouse's axes report motion; ours always do.
    virtual uint32_t SetRelativeAxes();
    // The range that a joystick axis at offset (0-28) is scaled onto.
    virtual uint32_t SetAxisRange(uint32_t offset, int32_t minimum, int32_t maximum);
    // Acquiring empties the buffer.
    virtual uint32_t Acquire();
    virtual uint32_t Unacquire();
    // Copies the immediate state; out must be the data format's size.
    virtual uint32_t GetState(std::span<uint8_t> out);
    // Takes up to count waiting records (count then holds how many): into
    // records, or discarded when records is null; peek leaves them waiting.
    virtual uint32_t GetData(PlatInputRecord* records, uint32_t& count, bool peek);
    // The extended interface's poll.
    virtual uint32_t Poll();
    // Whether the extended interface is offered (joysticks only).
    bool OffersExtended() const noexcept { return m_kind == PlatInputKind::joystick; }

    // The feed's calls.
    void SetFocus(bool focused);
    // Buffers a record when acquired; a full buffer drops it and marks the
    // overflow for the next read.
    void AddRecord(uint32_t offset, uint32_t data, uint32_t time);
    // Writes into the immediate state (cut at its end).
    void SetStateBytes(uint32_t offset, std::span<const uint8_t> bytes);
    void SetState32(uint32_t offset, uint32_t value);
    // Clears the immediate state.
    void ClearState();
    // Sets the notification event when records arrived since the last call.
    void Notify();
    // A raw SDL axis value (-32768..32767) on the range set for offset.
    int32_t ScaleAxis(uint32_t offset, int32_t raw) const;

    bool IsAcquiredNow() const;
    bool IsExclusive() const;
    PlatMainWindow* Window() const;

private:
    struct Range {
        int32_t minimum = -32768;
        int32_t maximum = 32767;
    };

    mutable std::mutex m_lock;
    const PlatInputKind m_kind;
    uint32_t m_stateSize = 0;
    std::vector<uint8_t> m_state;
    PlatMainWindow* m_window = nullptr;
    bool m_exclusive = false;
    bool m_foreground = false;
    bool m_focused;
    bool m_acquired = false;
    bool m_lost = false;
    bool m_overflow = false;
    bool m_added = false;
    uint32_t m_bufferSize = 0;
    uint32_t m_sequence = 0;
    std::deque<PlatInputRecord> m_buffer;
    std::shared_ptr<PlatEvent> m_notification;
    Range m_ranges[8];
};
