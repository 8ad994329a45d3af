#pragma once

#include <cstdint>

// The player's preferences as they take effect on this machine: the display
// switches and the effects volume last applied (kept so that leaving an
// options screen without saving can restore it).
class UiSettings {
public:
    virtual ~UiSettings() = default;

    virtual void SetHelpHints(bool on) = 0;
    virtual void SetShading(bool on) = 0;
    // Off makes characters jump to the end of their path.
    virtual void SetWalking(bool on) = 0;
    virtual void SetShadows(bool on) = 0;
    virtual int32_t GetAppliedEffectsVolume() const = 0;
    virtual void SetAppliedEffectsVolume(int32_t volume) = 0;
};
