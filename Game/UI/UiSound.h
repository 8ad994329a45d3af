#pragma once

#include <cstdint>

// The game's sound as the menus and dialogs play it: rows of the wave table
// and the music tracks. Unheard requests (no device, no idle channel) are
// dropped by the implementation.
class UiSound {
public:
    virtual ~UiSound() = default;

    // A short preloaded interface sound (clicks, the volume probe), once.
    virtual void PlaySample(int32_t wave) = 0;
    // A longer sound streamed from its file (voices), once.
    virtual void PlayStream(int32_t wave) = 0;
    // Stops that voice if it still plays.
    virtual void StopStream(int32_t wave) = 0;
    // Starts a music track, repeated until another one starts.
    virtual void PlayCdTrack(int32_t track) = 0;
    // Silences every sound that plays (the exit of a game).
    virtual void StopAll() = 0;
};
