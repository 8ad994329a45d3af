#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Plat/PlatNullAudioOutput.h"

// A pulled output that opens only the formats a test lists, and records every
// attempt as "rate bits pP". Its name holds "Emulated" while opened with
// preference 0, when the test asks so.
class FakeAudioOutput : public PlatNullAudioOutput {
public:
    struct Accepted {
        int32_t rate;
        int32_t bits;
    };

    explicit FakeAudioOutput(std::vector<Accepted> accepted, bool emulatedFirst = false)
        : m_accepted(std::move(accepted)), m_emulatedFirst(emulatedFirst)
    {
    }

    bool Open(const PlatAudioFormat& format, int32_t preference, PlatAudioSource* source) override;
    std::string Name() const override;

    std::vector<std::string> attempts;
    int32_t closes = 0;
    void Close() override;

private:
    std::vector<Accepted> m_accepted;
    bool m_emulatedFirst = false;
    int32_t m_preference = 0;
};
