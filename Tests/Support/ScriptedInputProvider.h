/*
 * Declares the provider that a ScriptedInput's factory makes for the input system, with each
 * override answered from the script.
 */
#pragma once

#include "Plat/PlatInputProvider.h"

class ScriptedInput;

// The input library of a ScriptedInput: it answers from the script's
// configuration and makes ScriptedInputDevices.
class ScriptedInputProvider : public PlatInputProvider {
public:
    // Keeps a reference, so the script must outlive the provider.
    explicit ScriptedInputProvider(ScriptedInput& script) : m_script(script) {}

    bool Load() override;
    bool HasEntryPoint() override;
    uint32_t Create(uint32_t version) override;
    uint32_t EnumerateJoysticks(std::vector<PlatJoystickInfo>& out) override;
    // The instance is ignored: the device depends on kind and the script alone.
    uint32_t CreateDevice(PlatInputKind kind, const PlatGuid* instance, std::unique_ptr<PlatInputDevice>& out) override;
    void CursorPosition(int32_t& x, int32_t& y) override;
    PlatRect ClientRect(PlatMainWindow* window) override;
    uint32_t ModifierFlags() override;
    bool ButtonsSwapped() override;

private:
    ScriptedInput& m_script;
};
