#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Plat/PlatAudioOutput.h"

// An output that plays nothing by itself: the caller pulls frames with
// Render. Its name is "null".
class PlatNullAudioOutput : public PlatAudioOutput {
public:
    bool Open(const PlatAudioFormat& format, int32_t preference, PlatAudioSource* source) override;
    void Close() override;
    std::string Name() const override;
    void Pause() override { m_paused = true; }
    void Resume() override { m_paused = false; }
    bool PullsByItself() const override { return false; }

    // Pulls `frames` frames from the source (silence while paused or closed);
    // the view lasts until the next Render.
    std::span<const uint8_t> Render(int32_t frames);
    bool Paused() const noexcept { return m_paused; }
    const PlatAudioFormat& Format() const noexcept { return m_format; }

private:
    PlatAudioSource* m_source = nullptr;
    PlatAudioFormat m_format;
    bool m_paused = false;
    std::vector<uint8_t> m_buffer;
};
