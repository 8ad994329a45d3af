#pragma once

#include <cstdint>

#include "Inp/NInpDevice.h"
#include "Inp/NInpEventPool.h"

// A joystick: up to 128 buttons with state bytes and a button map, six axes,
// two sliders and four point-of-view hats, posting NInpJoystickEvents.
class NInpJoystick : public NInpDevice {
public:
    NSYS_DECLARE_CLASS(NInpJoystick, NInpDevice);

    static constexpr int32_t kButtons = 128;
    // X, Y, Z, Rx, Ry, Rz, two sliders, four hats.
    static constexpr int32_t kAxes = 12;
    static constexpr int32_t kExtendedValues = 24;

    NInpJoystick();

    // Flushes the events; clears states, axes, button bits and extended
    // values; makes the map the identity.
    void Reset() override;
    void AgeStates() override;
    // False when the range is refused.
    virtual bool SetAxisRange(int32_t minimum, int32_t maximum) = 0;
    virtual void SetExclusive(bool exclusive) = 0;

    void PostButtonEvent(int32_t button, bool down, uint32_t time);
    void PostAxisEvent(uint32_t type, int32_t value, uint32_t time);
    void PostIndexedEvent(uint32_t type, int32_t index, int32_t value, uint32_t time);

    uint8_t ButtonState(int32_t logical);
    int32_t Axis(int32_t index);
    bool ButtonSeen(int32_t button);

protected:
    void CopyEvent(const void* event, void* out) override { NInpEventPool<NInpJoystickEvent>::Copy(event, out); }
    void FreeEvent(void* event) override;

    // The joystick's state, guarded by the device lock.
    struct State {
        uint8_t buttons[kButtons] = {};
        int32_t axes[kAxes] = {};
        uint32_t buttonBits[kButtons / 32] = {};
        int32_t extended[kExtendedValues] = {};
    };

    bool m_exclusive = false;
    State m_state;
    uint8_t m_map[kButtons] = {};

private:
    void Post(uint32_t type, int32_t index, int32_t value, uint32_t time);

    NInpEventPool<NInpJoystickEvent> m_events;
};
