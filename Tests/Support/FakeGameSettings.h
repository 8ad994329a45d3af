#pragma once

#include <cstdint>

#include "Rules/GameSettings.h"

// One machine's play settings in plain members; seedRefreshes counts the
// refreshes of the "SEED" readout.
class FakeGameSettings : public GameSettings {
public:
    bool HelpHints() const override { return helpHints; }
    void SwitchOffHelpHints() override { helpHints = false; }
    int32_t WalkingOption() const override { return walkingOption; }
    void SetWalkingOption(int32_t option) override { walkingOption = option; }
    bool Shadows() const override { return shadows; }
    bool Shading() const override { return shading; }
    void SetShading(bool on) override { shading = on; }
    void RefreshSeedReadout() override { ++seedRefreshes; }

    bool helpHints = true;
    int32_t walkingOption = 1;
    bool shadows = true;
    bool shading = true;
    int32_t seedRefreshes = 0;
};
