#pragma once

#include <array>
#include <cstdint>

#include "Base/GameCounts.h"

class PlatByteReader;
class PlatByteWriter;

// What a computer player made of the suspects' answers: a belief per suspect
// and, for the suspect asked last, how often it pointed to the same area, one
// area or two areas away.
struct SuspectMemory {
    enum Belief : int32_t { culprit = 0, innocentKind1 = 1, innocentKind2 = 2, unknown = 3 };
    static constexpr uint32_t kSize = kSuspects * 7;

    std::array<int32_t, kSuspects> belief{unknown, unknown, unknown, unknown, unknown, unknown};
    std::array<int8_t, kSuspects> same{};
    std::array<int8_t, kSuspects> one{};
    std::array<int8_t, kSuspects> two{};

    // The three counters of suspect 0-5 back to 0.
    void Restart(int32_t suspect);
    // Counts an answer of suspect 0-5 at distance 0-2 and draws the belief
    // from the counters; true when the suspect is now taken for the culprit.
    bool Record(int32_t suspect, int32_t distance);
    // Per suspect {int32 belief, int8 same, int8 one, int8 two}.
    void Write(PlatByteWriter& out) const;
    // False for a belief outside 0-3 or a negative counter.
    [[nodiscard]] bool Read(PlatByteReader& in);
};
