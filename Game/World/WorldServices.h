#pragma once

class FrameSoundPlayer;
class LightSources;

// The engine-wide services that world objects use, installed in one place by
// the program (tests install fakes). With none installed, frame sounds stay
// silent and light sources are not registered. Not owned.
class WorldServices {
public:
    static FrameSoundPlayer* GetFrameSounds() noexcept;
    // Each setter returns the service it replaces.
    static FrameSoundPlayer* SetFrameSounds(FrameSoundPlayer* player) noexcept;

    static LightSources* GetLightSources() noexcept;
    static LightSources* SetLightSources(LightSources* lights) noexcept;
};
