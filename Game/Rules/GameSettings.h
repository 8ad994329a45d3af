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
    // Switches the playfield's shading off and on again (the chase's show).
    virtual void SetShading(bool on) = 0;
    // Redraws the "SEED" readout when it is on screen.
    virtual void RefreshSeedReadout() = 0;
};
