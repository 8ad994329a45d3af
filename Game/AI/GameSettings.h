#pragma once

#include <cstdint>

// This machine's play settings (the info settings, one per machine).
class GameSettings {
public:
    virtual ~GameSettings() = default;

    virtual bool HelpHints() const = 0;
    virtual void SwitchOffHelpHints() = 0;
    // The walking preference; in network games the host's value.
    virtual int32_t WalkingOption() const = 0;
    virtual void SetWalkingOption(int32_t option) = 0;
    virtual bool Shadows() const = 0;
    virtual bool Shading() const = 0;
    // The shade map's chase lighting, off while the chase's tiles light up;
    // the player's shading preference stays as it is.
    virtual void SetChaseLighting(bool on) = 0;
    // Redraws the "SEED" readout when it is on screen.
    virtual void RefreshSeedReadout() = 0;
};
