#pragma once

#include "Plat/PlatInputProvider.h"

// The input library on SDL: joysticks through SDL's joystick subsystem
// (started on load, on the main thread, and ended with the provider); the
// mouse and keyboard fed by the event pump through PlatInputFeed.
class PlatSdlInputProvider : public PlatInputProvider {
public:
    PlatSdlInputProvider() = default;
    ~PlatSdlInputProvider() override;

    bool Load() override;
    bool HasEntryPoint() override { return true; }
    uint32_t Create(uint32_t version) override;
    uint32_t EnumerateJoysticks(std::vector<PlatJoystickInfo>& out) override;
    uint32_t CreateDevice(PlatInputKind kind, const PlatGuid* instance, std::unique_ptr<PlatInputDevice>& out) override;

    void CursorPosition(int32_t& x, int32_t& y) override;
    PlatRect ClientRect(PlatMainWindow* window) override;
    uint32_t ModifierFlags() override;
    // The host has no swapped-buttons setting that SDL reports.
    bool ButtonsSwapped() override { return false; }

private:
    bool m_started = false;
};
