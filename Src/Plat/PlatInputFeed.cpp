/*
 * Passes SDL events one at a time to the registered devices of the matching kind. Feed picks a
 * handler, the handler works out an offset and a value, and ForEach delivers them under the feed's
 * lock. The pointer, key table, focus and screen size live in atomics beside the device list, so
 * other threads read them without that lock. Devices are held as plain pointers, so each must
 * unregister before it is destroyed. A grab asked for on another thread waits in two atomics until
 * the main thread next calls Feed.
 */
#include "Plat/PlatInputFeed.h"

#include <SDL.h>

#include <algorithm>

#include "Plat/PlatClock.h"
#include "Plat/PlatInputDevice.h"
#include "Plat/PlatScanCode.h"
#include "Plat/PlatThread.h"

namespace {

// The top bit marks a held key or button in state bytes, records and m_keys alike; KeyDown tests
// the same bit.
constexpr uint8_t kDown = 0x80;
constexpr uint8_t kLeftShift = 0x2A;
constexpr uint8_t kRightShift = 0x36;
constexpr uint8_t kLeftControl = 0x1D;
constexpr uint8_t kRightControl = 0x9D;
constexpr int kAnyJoystick = -1;

// x takes the high half. The casts through uint32_t stop a negative y from spreading its sign over
// x: Pack(1, -1) is 0x00000001FFFFFFFF.
uint64_t Pack(int32_t x, int32_t y)
{
    return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y);
}

// Left, right, middle and X1 are buttons 0-3; X2 and further have no place.
int PhysicalButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}

// Hundredths of a degree clockwise from up; an odd combination reads centred.
uint32_t HatAngle(uint8_t value)
{
    switch (value) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return PlatInputLayout::kHatCentred;
    }
}

}  // namespace

PlatInputFeed& PlatInputFeed::Get()
{
    // Never destroyed: devices may unregister while statics go away.
    static PlatInputFeed* const feed = new PlatInputFeed;
    return *feed;
}

template <typename Action>
void PlatInputFeed::ForEach(int kind, int32_t joystickId, Action action)
{
    // Held through the action and Notify, so no device can unregister in mid-call. The mutex is
    // not recursive: an action must not register, unregister or call ForEach. The order is this
    // lock first, then the device's own.
    std::lock_guard guard(m_lock);
    for (const Registered& entry : m_devices) {
        if (static_cast<int>(entry.device->Kind()) != kind)
            continue;
        if (joystickId != kAnyJoystick && entry.joystickId != joystickId)
            continue;
        action(*entry.device);
        // Comes after the whole action, so a diagonal move signals once with both its records
        // waiting.
        entry.device->Notify();
    }
}

bool PlatInputFeed::Feed(const SDL_Event& event)
{
    // Done before the event is looked at, so even an event of no interest here applies a waiting
    // grab.
    ApplyGrab();
    const uint32_t time = PlatClock::TimerMilliseconds();
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Focus(true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Focus(false);
        else
            return false;
        return true;
    case SDL_MOUSEMOTION:
        Motion(event.motion.x, event.motion.y, time);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y, time);
        return true;
    case SDL_MOUSEWHEEL:
        Wheel(event.wheel.y, time);
        return true;
    case SDL_KEYDOWN:
        // A held key repeats its key-down; only the first makes a record, but repeats still count
        // as input.
        if (event.key.repeat == 0)
            Key(event.key.keysym.scancode, true, time);
        return true;
    case SDL_KEYUP:
        Key(event.key.keysym.scancode, false, time);
        return true;
    case SDL_JOYAXISMOTION:
        // Axis 7 lands on offset 28, the second slider; an axis 8 would overwrite the first hat at
        // 32.
        if (event.jaxis.axis < 8)
            JoystickRecord(event.jaxis.which, 4u * event.jaxis.axis, event.jaxis.value, 0, true, time);
        return true;
    case SDL_JOYHATMOTION:
        if (event.jhat.hat < 4)
            JoystickRecord(event.jhat.which, PlatInputLayout::kJoystickHat0 + 4u * event.jhat.hat, 0,
                           HatAngle(event.jhat.value), false, time);
        return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        // Button 127 lands on 48 + 127 = 175, the last byte before the extended values at 176.
        if (event.jbutton.button < 128)
            JoystickRecord(event.jbutton.which, PlatInputLayout::kJoystickButton0 + event.jbutton.button, 0,
                           event.jbutton.state == SDL_PRESSED ? kDown : 0, false, time);
        return true;
    default:
        return false;
    }
}

void PlatInputFeed::Focus(bool focused)
{
    m_focused = focused;
    // A release made while another window has focus may not arrive here, and ModifierFlags would
    // then go on reporting a held shift.
    if (!focused)
        for (auto& key : m_keys)
            key = 0;
    std::lock_guard guard(m_lock);
    for (const Registered& entry : m_devices) {
        // Only keyboards are cleared, and without release records; mice and joysticks keep their
        // last state.
        if (!focused && entry.device->Kind() == PlatInputKind::keyboard)
            entry.device->ClearState();
        entry.device->SetFocus(focused);
    }
}

void PlatInputFeed::Motion(int32_t x, int32_t y, uint32_t time)
{
    // With width 640, x stays within 0-639. SetLogicalSize refuses sizes below 1, so the upper
    // bound is never under the lower one, as std::clamp requires.
    x = std::clamp(x, 0, m_width.load() - 1);
    y = std::clamp(y, 0, m_height.load() - 1);
    int32_t oldX = 0, oldY = 0;
    Pointer(oldX, oldY);
    // Stored before the devices are notified, so a thread woken by the event already reads the new
    // position.
    m_pointer = Pack(x, y);
    if (x == oldX && y == oldY)
        return;
    // Records carry the difference, not the position: from x 10 to 7 gives -3, stored as
    // 0xFFFFFFFD. Pushing on against an edge gives none, as the clamped position stays the same.
    ForEach(static_cast<int>(PlatInputKind::mouse), kAnyJoystick, [&](PlatInputDevice& device) {
        if (x != oldX)
            device.AddRecord(PlatInputLayout::kMouseX, static_cast<uint32_t>(x - oldX), time);
        if (y != oldY)
            device.AddRecord(PlatInputLayout::kMouseY, static_cast<uint32_t>(y - oldY), time);
    });
}

void PlatInputFeed::Button(uint8_t sdlButton, bool down, int32_t x, int32_t y, uint32_t time)
{
    // The press lands where the pointer is, so its position moves first.
    Motion(x, y, time);
    const int button = PhysicalButton(sdlButton);
    if (button < 0)
        return;
    const uint8_t state = down ? kDown : 0;
    const uint32_t offset = PlatInputLayout::kMouseButton0 + static_cast<uint32_t>(button);
    // The state is written before the record, so whoever takes the record finds the state already
    // updated.
    ForEach(static_cast<int>(PlatInputKind::mouse), kAnyJoystick, [&](PlatInputDevice& device) {
        device.SetStateBytes(offset, {&state, 1});
        device.AddRecord(offset, state, time);
    });
}

void PlatInputFeed::Wheel(int32_t y, uint32_t time)
{
    if (y == 0)
        return;
    // One notch is 120, as the wheel's standard unit.
    const uint32_t data = static_cast<uint32_t>(std::clamp(y, -1000, 1000) * 120);
    // The data is a signed amount in unsigned bits: y of -1 gives -120, or 0xFFFFFF88. The clamp
    // bounds it to 120000 either way.
    ForEach(static_cast<int>(PlatInputKind::mouse), kAnyJoystick,
            [&](PlatInputDevice& device) { device.AddRecord(PlatInputLayout::kMouseWheel, data, time); });
}

void PlatInputFeed::Key(int32_t sdlScancode, bool down, uint32_t time)
{
    const uint8_t code = PlatScanCodeFromSdl(sdlScancode);
    if (code == 0)
        return;
    const uint8_t state = down ? kDown : 0;
    // The scan code is the index here and the offset in the device's state; 0 means no code and
    // was turned away above.
    m_keys[code] = state;
    ForEach(static_cast<int>(PlatInputKind::keyboard), kAnyJoystick, [&](PlatInputDevice& device) {
        device.SetStateBytes(code, {&state, 1});
        device.AddRecord(code, state, time);
    });
}

void PlatInputFeed::JoystickRecord(int32_t id, uint32_t offset, int32_t rawAxis, uint32_t data, bool axis,
                                   uint32_t time)
{
    // An id of -1 would equal kAnyJoystick and reach every joystick.
    if (id < 0)
        return;
    ForEach(static_cast<int>(PlatInputKind::joystick), id, [&](PlatInputDevice& device) {
        // Scaled inside the loop because each device has its own axis ranges.
        const uint32_t value = axis ? static_cast<uint32_t>(device.ScaleAxis(offset, rawAxis)) : data;
        // Buttons are one byte each; a 32-bit write would also overwrite the next three.
        if (offset >= PlatInputLayout::kJoystickButton0) {
            const uint8_t byte = static_cast<uint8_t>(value);
            device.SetStateBytes(offset, {&byte, 1});
        } else {
            device.SetState32(offset, value);
        }
        device.AddRecord(offset, value, time);
    });
}

void PlatInputFeed::SetLogicalSize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
    int32_t x = 0, y = 0;
    Pointer(x, y);
    // Pulls the pointer inside a smaller screen without a motion record: x 799 becomes 639 at
    // width 640.
    m_pointer = Pack(std::min(x, width - 1), std::min(y, height - 1));
}

void PlatInputFeed::Pointer(int32_t& x, int32_t& y) const
{
    const uint64_t packed = m_pointer.load();
    x = static_cast<int32_t>(packed >> 32);
    y = static_cast<int32_t>(packed & 0xFFFFFFFFu);
}

uint32_t PlatInputFeed::ModifierFlags() const
{
    uint32_t flags = 0;
    if (KeyDown(kLeftShift) || KeyDown(kRightShift))
        flags |= 4;
    if (KeyDown(kLeftControl) || KeyDown(kRightControl))
        flags |= 8;
    return flags;
}

bool PlatInputFeed::KeyDown(uint8_t scanCode) const
{
    return (m_keys[scanCode].load() & kDown) != 0;
}

void PlatInputFeed::Register(PlatInputDevice* device, int32_t joystickId)
{
    std::lock_guard guard(m_lock);
    m_devices.push_back(Registered{device, joystickId});
}

void PlatInputFeed::Unregister(PlatInputDevice* device)
{
    // Waits for a delivery under way; once this returns, the feed no longer calls the device.
    std::lock_guard guard(m_lock);
    std::erase_if(m_devices, [device](const Registered& entry) { return entry.device == device; });
}

void PlatInputFeed::RequestGrab(SDL_Window* window, bool grab)
{
    // The window is stored before the request, so a thread that sees the request also sees its
    // window.
    m_grabWindow = window;
    m_grabWanted = grab ? 1 : 0;
    ApplyGrab();
}

void PlatInputFeed::ApplyGrab()
{
    if (m_grabWanted.load() < 0 || PlatThread::CurrentId() != PlatThread::MainId())
        return;
    // Taking and clearing in one step applies a request once; a later one waits for the next call.
    const int wanted = m_grabWanted.exchange(-1);
    SDL_Window* window = m_grabWindow.load();
    if (wanted >= 0 && window)
        SDL_SetWindowGrab(window, wanted ? SDL_TRUE : SDL_FALSE);
}

void PlatInputFeed::ResetForTest()
{
    m_focused = false;
    m_pointer = 0;
    m_width = kDefaultWidth;
    m_height = kDefaultHeight;
    for (auto& key : m_keys)
        key = 0;
}
