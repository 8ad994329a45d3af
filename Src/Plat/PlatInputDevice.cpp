/*
 * Keeps the state of one mouse, keyboard or joystick between the code that feeds in input and the
 * code that reads it. The feeding side calls SetStateBytes, SetState32 and AddRecord, then Notify;
 * the reading side sets a data format, calls Acquire and then uses GetState for a snapshot or
 * GetData for buffered records. Losing focus takes a foreground device away, and reads report that
 * until Acquire or Unacquire is called. The shared fields are guarded by m_lock.
 */
#include "Plat/PlatInputDevice.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "Plat/PlatEvent.h"

namespace {

uint32_t StandardSize(PlatInputKind kind)
{
    switch (kind) {
    case PlatInputKind::mouse:
        return PlatInputLayout::kMouseStateSize;
    case PlatInputKind::keyboard:
        return PlatInputLayout::kKeyboardStateSize;
    case PlatInputKind::joystick:
        break;
    }
    return PlatInputLayout::kJoystickStateSize;
}

}  // namespace

PlatInputDevice::PlatInputDevice(PlatInputKind kind, bool focused) : m_kind(kind), m_focused(focused) {}

PlatInputDevice::~PlatInputDevice() = default;

uint32_t PlatInputDevice::SetDataFormat(uint32_t stateSize)
{
    std::lock_guard guard(m_lock);
    // A joystick takes either of two layouts, while the other kinds accept their standard size
    // alone.
    const bool extended = m_kind == PlatInputKind::joystick && stateSize == PlatInputLayout::kJoystickExtendedStateSize;
    if (stateSize != StandardSize(m_kind) && !extended)
        return PlatInputResult::kInvalidArgument;
    m_stateSize = stateSize;
    m_state.assign(stateSize, 0);
    // Hats start with all bits set instead of zero, so the four 4-byte hat fields are filled after
    // the state was zeroed.
    if (m_kind == PlatInputKind::joystick)
        for (uint32_t hat = 0; hat < 4; ++hat)
            std::memset(m_state.data() + PlatInputLayout::kJoystickHat0 + 4 * hat, 0xFF, 4);
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::SetCooperativeLevel(PlatMainWindow* window, bool exclusive, bool foreground)
{
    std::lock_guard guard(m_lock);
    m_window = window;
    m_exclusive = exclusive;
    m_foreground = foreground;
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::SetEventNotification(std::shared_ptr<PlatEvent> event)
{
    std::lock_guard guard(m_lock);
    m_notification = std::move(event);
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::SetBufferSize(uint32_t records)
{
    std::lock_guard guard(m_lock);
    if (records > kMaxBuffer)
        return PlatInputResult::kInvalidArgument;
    m_bufferSize = records;
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::SetRelativeAxes()
{
    // Reads nothing but m_kind, which is set in the constructor, and so takes no lock.
    return m_kind == PlatInputKind::mouse ? PlatInputResult::kOk : PlatInputResult::kInvalidArgument;
}

uint32_t PlatInputDevice::SetAxisRange(uint32_t offset, int32_t minimum, int32_t maximum)
{
    std::lock_guard guard(m_lock);
    // Offsets name 4-byte axis fields, so offset 8 is entry 2 of m_ranges. Requiring minimum below
    // maximum keeps the span in ScaleAxis positive.
    if (m_kind != PlatInputKind::joystick || offset % 4 != 0 || offset / 4 >= std::size(m_ranges) || minimum >= maximum)
        return PlatInputResult::kInvalidArgument;
    m_ranges[offset / 4] = Range{minimum, maximum};
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::Acquire()
{
    std::lock_guard guard(m_lock);
    // Without a data format there is no state to read, so SetDataFormat has to come first.
    if (m_stateSize == 0)
        return PlatInputResult::kInvalidArgument;
    if (m_foreground && !m_focused)
        return PlatInputResult::kAccessDenied;
    // Records from an earlier acquisition are dropped, but acquiring a device that is already held
    // keeps its pending ones.
    if (!m_acquired) {
        m_buffer.clear();
        m_overflow = false;
    }
    m_acquired = true;
    m_lost = false;
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::Unacquire()
{
    std::lock_guard guard(m_lock);
    m_acquired = false;
    m_lost = false;
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::GetState(std::span<uint8_t> out)
{
    std::lock_guard guard(m_lock);
    // Tested before m_acquired: a lost device is also not acquired, and the caller would otherwise
    // never see kInputLost.
    if (m_lost)
        return PlatInputResult::kInputLost;
    if (!m_acquired)
        return PlatInputResult::kNotAcquired;
    if (out.size() != m_stateSize)
        return PlatInputResult::kInvalidArgument;
    std::copy(m_state.begin(), m_state.end(), out.begin());
    return PlatInputResult::kOk;
}

uint32_t PlatInputDevice::GetData(PlatInputRecord* records, uint32_t& count, bool peek)
{
    std::lock_guard guard(m_lock);
    if (m_lost) {
        count = 0;
        return PlatInputResult::kInputLost;
    }
    if (!m_acquired) {
        count = 0;
        return PlatInputResult::kNotAcquired;
    }
    // count is the room on entry and the number of records delivered on return: room for 16 with 5
    // waiting gives 5.
    const uint32_t taken = std::min<uint32_t>(count, static_cast<uint32_t>(m_buffer.size()));
    // A null records pointer copies nothing; without peek the records are still removed, which
    // lets a caller flush the buffer.
    if (records)
        std::copy_n(m_buffer.begin(), taken, records);
    count = taken;
    if (peek)
        return PlatInputResult::kOk;
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + taken);
    // The overflow is reported once, by the first call that removes records; a peek leaves the
    // flag standing.
    return std::exchange(m_overflow, false) ? PlatInputResult::kBufferOverflow : PlatInputResult::kOk;
}

uint32_t PlatInputDevice::Poll()
{
    std::lock_guard guard(m_lock);
    if (m_lost)
        return PlatInputResult::kInputLost;
    return m_acquired ? PlatInputResult::kOk : PlatInputResult::kNotAcquired;
}

void PlatInputDevice::SetFocus(bool focused)
{
    std::lock_guard guard(m_lock);
    m_focused = focused;
    // A device acquired without the foreground setting keeps its input. Regaining focus does not
    // acquire again; that is left to the reader.
    if (!focused && m_acquired && m_foreground) {
        m_acquired = false;
        m_lost = true;
    }
}

void PlatInputDevice::AddRecord(uint32_t offset, uint32_t data, uint32_t time)
{
    std::lock_guard guard(m_lock);
    if (!m_acquired || m_bufferSize == 0)
        return;
    // When full, the new record is dropped and the older ones stay. Its sequence number is not
    // used up, so the kept records are numbered without a gap.
    if (m_buffer.size() >= m_bufferSize) {
        m_overflow = true;
        return;
    }
    m_buffer.push_back(PlatInputRecord{offset, data, time, m_sequence++});
    m_added = true;
}

void PlatInputDevice::SetStateBytes(uint32_t offset, std::span<const uint8_t> bytes)
{
    std::lock_guard guard(m_lock);
    if (offset >= m_state.size())
        return;
    // Bytes beyond the end of the state are cut off: 4 bytes at offset 14 of a 16-byte state store
    // 2.
    const size_t length = std::min(bytes.size(), m_state.size() - offset);
    std::copy_n(bytes.begin(), length, m_state.begin() + offset);
}

void PlatInputDevice::SetState32(uint32_t offset, uint32_t value)
{
    // Stored low byte first whatever the host's byte order. SetStateBytes takes the lock.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    SetStateBytes(offset, bytes);
}

void PlatInputDevice::ClearState()
{
    std::lock_guard guard(m_lock);
    std::fill(m_state.begin(), m_state.end(), 0);
}

void PlatInputDevice::Notify()
{
    std::shared_ptr<PlatEvent> event;
    {
        std::lock_guard guard(m_lock);
        // Several records added since the last call lead to a single signal, and a call with
        // nothing new does none.
        if (!std::exchange(m_added, false))
            return;
        // The copy keeps the event alive and lets Set run after the lock is released, so a woken
        // thread can read the device at once.
        event = m_notification;
    }
    if (event)
        event->Set();
}

int32_t PlatInputDevice::ScaleAxis(uint32_t offset, int32_t raw) const
{
    std::lock_guard guard(m_lock);
    // An offset outside the table falls back to the default range.
    const Range range = offset / 4 < std::size(m_ranges) ? m_ranges[offset / 4] : Range{};
    const int64_t span = int64_t{range.maximum} - range.minimum;
    // Shifts the raw value to 0..65535. With a range of -1000..1000, raw 0 becomes 32768 * 2000 /
    // 65535 = 1000 and so returns 0, while the ends give exactly -1000 and 1000. The product needs
    // 64 bits for wide ranges.
    const int64_t position = std::clamp<int64_t>(raw, -32768, 32767) + 32768;
    return static_cast<int32_t>(range.minimum + position * span / 65535);
}

bool PlatInputDevice::IsAcquiredNow() const
{
    std::lock_guard guard(m_lock);
    return m_acquired;
}

bool PlatInputDevice::IsExclusive() const
{
    std::lock_guard guard(m_lock);
    return m_exclusive;
}

PlatMainWindow* PlatInputDevice::Window() const
{
    std::lock_guard guard(m_lock);
    return m_window;
}
