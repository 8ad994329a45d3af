#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Plat/PlatMovieClock.h"
#include "Plat/PlatMovieDecoder.h"

// A movie decoder that plays a script: the outcome of Open, the frame size,
// and frames of one 16-bit value each, every one lasting frameMs on the
// caller's clock. It records what was asked of it.
class FakeMovieDecoder final : public PlatMovieDecoder {
public:
    struct Script {
        Step failStep = Step::None;
        int failCode = 0;
        int audioError = 0;
        int32_t width = 32;
        int32_t height = 24;
        bool seekable = true;
        std::vector<uint16_t> frames = {0x1111, 0x2222, 0x3333};
        uint64_t frameMs = 100;
        // Decoding fails on reaching this frame (-1: never).
        int32_t failAtFrame = -1;
    };
    struct Copy {
        int32_t width;
        int32_t height;
        Pixels format;
        uint16_t value;
    };

    explicit FakeMovieDecoder(Script script) : m_script(std::move(script)) {}

    int Open(const std::string& hostPath) override;
    Step FailedStep() const override { return m_failed; }
    int AudioError() const override { return m_open ? m_script.audioError : 0; }
    int32_t Width() const override { return m_open ? m_script.width : -1; }
    int32_t Height() const override { return m_open ? m_script.height : -1; }
    bool Seekable() const override { return m_script.seekable; }
    void Run(uint64_t now) override;
    void Stop(uint64_t now) override;
    int Rewind(uint64_t now) override;
    Frame NextFrame(uint64_t now) override;
    int32_t StoppedAtFrame() const override { return m_stoppedAt; }
    bool CopyFrame(void* pixels, int32_t pitch, int32_t width, int32_t height, Pixels format) override;

    const std::string& OpenedPath() const noexcept { return m_path; }
    int Rewinds() const noexcept { return m_rewinds; }
    bool Running() const noexcept { return m_clock.Running(); }
    const std::vector<Copy>& Copies() const noexcept { return m_copies; }

private:
    Script m_script;
    Step m_failed = Step::None;
    bool m_open = false;
    std::string m_path;
    PlatMovieClock m_clock;
    int32_t m_shown = -1;
    int32_t m_stoppedAt = -1;
    int m_rewinds = 0;
    std::vector<Copy> m_copies;
};
