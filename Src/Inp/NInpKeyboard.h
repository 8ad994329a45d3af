#pragma once

#include <cstdint>

#include "Inp/NInpDevice.h"
#include "Inp/NInpEventPool.h"

// A keyboard: a state byte per scan code (indexed by the mapped code) and a
// map from the scan codes the device reports to the ones the program sees.
// It posts key down and key up events, each down that gives a character
// followed by a character event (US layout).
class NInpKeyboard : public NInpDevice {
public:
    NSYS_DECLARE_CLASS(NInpKeyboard, NInpDevice);

    static constexpr int32_t kKeys = 256;
    static constexpr uint8_t kLeftShift = 0x2A;
    static constexpr uint8_t kRightShift = 0x36;

    NInpKeyboard();

    // Flushes the events, clears the states and makes the map the identity.
    void Reset() override;
    // Clears the key states. True.
    bool ReadState() override;
    void AgeStates() override;
    // False: nothing is waiting without a device.
    virtual bool HasPendingData() { return false; }

    void PostKeyEvent(uint8_t scanCode, bool down, uint32_t repeat, uint32_t time);
    // The character of a main-block key on the US layout, shifted or not; 0
    // for every other key.
    static unsigned char CharFromKey(uint8_t scanCode, bool shift) noexcept;

    void MapKey(uint8_t from, uint8_t to);
    uint8_t KeyState(uint8_t mappedCode);

protected:
    void CopyEvent(const void* event, void* out) override { NInpEventPool<NInpEvent>::Copy(event, out); }
    void FreeEvent(void* event) override;

    uint8_t m_states[kKeys] = {};
    uint8_t m_map[kKeys] = {};

private:
    NInpEventPool<NInpEvent> m_events;
};
