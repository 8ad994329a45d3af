#pragma once

#include <cstdint>
#include <map>

#include "Support/FakeGameSound.h"

// The sound of a headless game: silent, but a voice line plays for a fixed
// time on the engine clock, so that whatever waits for it waits alike in
// every run.
class TimedGameSound : public FakeGameSound {
public:
    static constexpr uint32_t kVoiceMs = 800;

    void PlayTransient(int32_t wave, bool attenuate, int32_t x, int32_t y) override;
    bool IsTransientPlaying(int32_t wave) override;
    void StopAllChannels() override;

private:
    // The end of each wave that plays.
    std::map<int32_t, uint32_t> m_ends;
};
