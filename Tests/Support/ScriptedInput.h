#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Plat/PlatInputProvider.h"

class ScriptedInputDevice;

// What the scripted input library answers; a test changes it before the
// input system's Init.
struct ScriptedInputConfig {
    bool loads = true;
    bool hasEntryPoint = true;
    uint32_t create5Result = 0;
    uint32_t create3Result = 0;
    uint32_t enumerateResult = 0;
    std::vector<PlatJoystickInfo> joysticks;
    uint32_t createDeviceResult = 0;
    // What every axis range asked of a new device answers (0: the model's own).
    uint32_t axisRangeResult = 0;
    PlatRect clientRect{0, 0, 640, 480};
    bool buttonsSwapped = false;
};

// An input library whose every answer a test sets, and whose devices a test
// feeds by hand (records, focus, immediate state). While it lives, every
// input system made loads it in place of SDL's. One at a time.
class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInputConfig config;

    // The pointer in client coordinates, as a window would report it.
    void SetPointer(int32_t x, int32_t y);
    void Pointer(int32_t& x, int32_t& y) const;
    void SetModifiers(uint32_t flags) { m_modifiers = flags; }
    uint32_t Modifiers() const { return m_modifiers.load(); }
    // Moves the focus of the main window, for every device made.
    void SetFocus(bool focused);
    bool Focused() const { return m_focused.load(); }

    // The index-th living device of kind, in the order made; null when none.
    ScriptedInputDevice* Device(PlatInputKind kind, int index = 0);
    // The versions the input system asked for, in order.
    std::vector<uint32_t> versionsAsked;

    void Add(ScriptedInputDevice* device);
    void Remove(ScriptedInputDevice* device);

private:
    PlatInputProvider::Factory m_previous;
    std::mutex m_lock;
    std::vector<ScriptedInputDevice*> m_devices;
    std::atomic<uint64_t> m_pointer{0};
    std::atomic<uint32_t> m_modifiers{0};
    std::atomic<bool> m_focused{true};
};
