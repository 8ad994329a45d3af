#pragma once

#include <cstdint>

class UiSettings;
class UiVolumes;

// The player's preferences as "Prefs.ini" holds them, in its order. The
// options menu and the in-game options dialog each keep one.
struct PrefsRecord {
    uint8_t helpHints = 1;
    uint8_t shading = 0;
    uint8_t walking = 1;
    uint8_t shadows = 1;
    // 0-127, the sound interface's range.
    int32_t musicVolume = 50;
    int32_t effectsVolume = 50;

    bool operator==(const PrefsRecord&) const = default;

    // The switches, the music as CD volume and the effects as master volume
    // (kept as the applied effects volume too).
    void ApplyTo(UiSettings& settings, UiVolumes& volumes) const;
};
