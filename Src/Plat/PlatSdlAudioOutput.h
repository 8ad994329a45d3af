#pragma once

#include <cstdint>

#include "Plat/PlatAudioOutput.h"

// The SDL audio device. Its name is the SDL audio driver's. Open and Close on
// the main thread, with audio started (PlatAudio).
class PlatSdlAudioOutput : public PlatAudioOutput {
public:
    ~PlatSdlAudioOutput() override;

    bool Open(const PlatAudioFormat& format, int32_t preference, PlatAudioSource* source) override;
    void Close() override;
    std::string Name() const override;
    void Pause() override;
    void Resume() override;
    bool PullsByItself() const override { return true; }

private:
    uint32_t m_device = 0;
    PlatAudioSource* m_source = nullptr;
};
