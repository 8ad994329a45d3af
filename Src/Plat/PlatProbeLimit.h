#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

// How many discovery probes a host answers: at most kPerWindow from one
// address in a window of kWindowMs, so that a flood of probes, forged or not,
// draws a trickle of replies. At most kAddresses are kept count of at once;
// while that many are in their window, probes from other addresses go
// unanswered.
class PlatProbeLimit {
public:
    static constexpr uint32_t kWindowMs = 1000;
    static constexpr uint32_t kPerWindow = 8;
    static constexpr size_t kAddresses = 256;

    // Whether a probe from the address that arrived at now (ms) is answered.
    bool Allow(uint32_t address, uint32_t now);

private:
    struct Window {
        uint32_t start = 0;
        uint32_t answered = 0;
    };

    std::map<uint32_t, Window> m_windows;
};
