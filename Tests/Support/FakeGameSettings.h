/*
 * Keeps the settings in members that the setters write and the getters read, so a change shows at
 * the next query.
 */
#pragma once

#include <cstdint>

#include "AI/GameSettings.h"

// One machine's play settings in plain members; seedRefreshes counts the
// refreshes of the "SEED" readout.
class FakeGameSettings : public GameSettings {
public:
    bool HelpHints() const override { return helpHints; }
    // No method here turns the hints on again; a test assigns helpHints.
    void SwitchOffHelpHints() override { helpHints = false; }
    int32_t WalkingOption() const override { return walkingOption; }
    // Stored as given, without a range check.
    void SetWalkingOption(int32_t option) override { walkingOption = option; }
    bool Shadows() const override { return shadows; }
    bool Shading() const override { return shading; }
    // No getter reads this back; a test looks at chaseLighting itself.
    void SetChaseLighting(bool on) override { chaseLighting = on; }
    void RefreshSeedReadout() override { ++seedRefreshes; }

    bool helpHints = true;
    int32_t walkingOption = 1;
    bool shadows = true;
    bool shading = true;
    bool chaseLighting = true;
    int32_t seedRefreshes = 0;
};
