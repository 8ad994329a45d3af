/*
 * Drives a joystick through NInpDXDeviceLink. ReadBuffered turns queued records into events, while
 * ReadState copies one snapshot of the whole device into m_state; both rely on the byte offsets of
 * PlatInputLayout and hold m_lock. Create finds out whether the device offers the extended layout,
 * and that answer sets the state size for later snapshots. Acquiring and releasing both reset the
 * joystick.
 */
#include "Inp/NInpDXJoystick.h"

#include <vector>

#include "Plat/PlatInputProvider.h"
#include "Plat/PlatLittleEndian.h"
#include "Sys/NSysLog.h"

namespace {

using namespace PlatInputLayout;

// The axis constants are byte offsets into the device state, four apart because each axis is a
// 32-bit integer. The same numbers name the axis in SetAxisRange calls and in record offsets.
constexpr uint32_t kAxisX = 0;
constexpr uint32_t kAxisY = 4;
constexpr uint32_t kAxisZ = 8;
constexpr uint32_t kAxisRx = 12;
constexpr uint32_t kAxisRy = 16;
constexpr uint32_t kAxisRz = 20;
constexpr uint32_t kStandardButtons = 32;

}  // namespace

using Link = NInpDXDeviceLink;

// m_lock comes from the base class, which is built before the members, so the link can bind to it
// here.
NInpDXJoystick::NInpDXJoystick(PlatInputProvider& provider) : m_provider(provider), m_device(m_lock) {}

NInpDXJoystick::~NInpDXJoystick() = default;

uint32_t NInpDXJoystick::StateSize() const noexcept
{
    return m_extended ? kJoystickExtendedStateSize : kJoystickStateSize;
}

bool NInpDXJoystick::Create(PlatMainWindow* window, const PlatGuid& instance)
{
    m_window = window;
    m_device.Create(m_provider, PlatInputKind::joystick, &instance);
    // Has to be known before the data format is set, because StateSize depends on it.
    m_extended = m_device->OffersExtended();
    Link::Check(m_device->SetDataFormat(StateSize()));
    Link::Check(m_device->SetCooperativeLevel(window, true, true));
    m_device.Notify();
    if (PlatInputResult::Failed(m_device->SetAxisRange(kAxisX, -kDefaultRange, kDefaultRange)) ||
        PlatInputResult::Failed(m_device->SetAxisRange(kAxisY, -kDefaultRange, kDefaultRange)))
        return false;
    // Sticks without these axes refuse them; that is no failure.
    (void)m_device->SetAxisRange(kAxisZ, -kDefaultRange, kDefaultRange);
    (void)m_device->SetAxisRange(kAxisRz, -kDefaultRange, kDefaultRange);
    // Matches the record array in ReadBuffered, so a single read has room for a full buffer.
    Link::Check(m_device->SetBufferSize(kBufferSize));
    return true;
}

bool NInpDXJoystick::SetAxisRange(int32_t minimum, int32_t maximum)
{
    if (!m_device)
        return false;
    // DirectInput does not change an axis range while the device is acquired.
    Unacquire();
    // The comparison comes first, so a range such as 100 to 100 is turned down without asking the
    // device.
    bool set = minimum < maximum && !PlatInputResult::Failed(m_device->SetAxisRange(kAxisX, minimum, maximum)) &&
               !PlatInputResult::Failed(m_device->SetAxisRange(kAxisY, minimum, maximum));
    if (set)
        for (uint32_t axis : {kAxisZ, kAxisRx, kAxisRy, kAxisRz})
            (void)m_device->SetAxisRange(axis, minimum, maximum);
    Acquire();
    return set;
}

void NInpDXJoystick::SetExclusive(bool exclusive)
{
    // The link locks m_lock again, as do Acquire and Unacquire when it calls back, so the critical
    // section must let its own thread in repeatedly.
    NSysCriticalSection::Guard guard(m_lock);
    m_exclusive = exclusive;
    if (m_device)
        m_device.SetCooperativeLevel(*this, m_window, exclusive);
}

bool NInpDXJoystick::IsAcquired()
{
    std::vector<uint8_t> state(StateSize());
    return m_device.IsAcquired(state);
}

bool NInpDXJoystick::Acquire()
{
    return m_device.Acquire([this] { Reset(); });
}

bool NInpDXJoystick::Unacquire()
{
    return m_device.Unacquire([this] { Reset(); });
}

bool NInpDXJoystick::ReadBuffered()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    // Some joysticks produce new data only when polled, so the poll has to precede GetData.
    if (m_extended && PlatInputResult::Failed(m_device->Poll()))
        return false;
    PlatInputRecord records[kBufferSize];
    uint32_t count = kBufferSize;
    const uint32_t result = m_device.GetData(records, count);
    if (result == PlatInputResult::kBufferOverflow)
        NSysLog("NORVO: DirectInput joystick buffer overflow.  %d\n", static_cast<int>(count));
    else if (result != PlatInputResult::kOk)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        ApplyRecord(records[i]);
    return count != 0;
}

void NInpDXJoystick::ApplyRecord(const PlatInputRecord& record)
{
    const uint32_t offset = record.offset;
    // Axis values can be negative: data 0xFFFFFC18 becomes -1000.
    const auto value = static_cast<int32_t>(record.data);
    if (offset >= kJoystickButton0 && offset < kJoystickButton0 + kStandardButtons) {
        const int32_t button = static_cast<int32_t>(offset - kJoystickButton0);
        const bool down = (record.data & kDown) != 0;
        uint8_t& state = m_state.buttons[m_map[button]];
        state = ChangeState(state, down);
        PostButtonEvent(button, down, record.time);
    } else if (offset < kJoystickSlider0 && offset % 4 == 0) {
        // Offset 20 gives axisX + 5, so the event constants must follow the axis order of the
        // layout.
        PostAxisEvent(NInpJoystickEvent::axisX + offset / 4, value, record.time);
    } else if (offset == kJoystickSlider0 || offset == kJoystickSlider0 + 4) {
        PostIndexedEvent(NInpJoystickEvent::slider, static_cast<int32_t>(offset - kJoystickSlider0), value,
                         record.time);
    } else if (offset >= kJoystickHat0 && offset < kJoystickButton0 && offset % 4 == 0) {
        PostIndexedEvent(NInpJoystickEvent::hat, static_cast<int32_t>(offset - kJoystickHat0), value, record.time);
    }
}

bool NInpDXJoystick::ReadState()
{
    if (!m_device)
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    std::vector<uint8_t> state(StateSize());
    if (m_device.GetState(state) != PlatInputResult::kOk)
        return false;
    // The short layout has room for just 32 buttons; a larger count would read past its button
    // bytes.
    const int32_t buttons = m_extended ? kButtons : static_cast<int32_t>(kStandardButtons);
    for (int32_t i = 0; i < buttons; ++i) {
        const uint8_t byte = state[kJoystickButton0 + i];
        m_state.buttons[m_map[i]] = byte;
        if (byte & kDown)
            m_state.buttonBits[i / 32] |= 1u << (i % 32);
    }
    for (int32_t i = 0; i < kAxes; ++i)
        m_state.axes[i] = PlatLittleEndian::LoadI32(&state[4 * i]);
    // The short layout has no such values, so they are set to 0 and the state buffer is not read
    // beyond its end.
    for (int32_t i = 0; i < kExtendedValues; ++i)
        m_state.extended[i] = m_extended ? PlatLittleEndian::LoadI32(&state[kJoystickExtendedValues + 4 * i]) : 0;
    return true;
}
