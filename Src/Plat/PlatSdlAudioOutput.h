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
    // Pause gives the device back to the host, so that a film can open its
    // own (a driver with a single device refuses a second one); Resume opens
    // it again with the same format and source, or stays paused when it
    // cannot.
    void Pause() override;
    void Resume() override;
    bool PullsByItself() const override { return true; }

private:
    bool OpenDevice();

    uint32_t m_device = 0;
    PlatAudioSource* m_source = nullptr;
    PlatAudioFormat m_format;
    // Open, but its device given back by Pause.
    bool m_released = false;
};
