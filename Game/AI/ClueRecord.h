#pragma once

#include <array>
#include <cstdint>

#include "Base/GameCounts.h"

class PlatByteReader;
class PlatByteWriter;

// The clues a player found about one suspect s: slot k holds clue 3s + k once
// found (18 until then), and count how many are known.
struct ClueRecord {
    static constexpr int32_t kClues = 3;
    static constexpr uint32_t kSize = 16;

    std::array<int32_t, kClues> clue{kNoClue, kNoClue, kNoClue};
    int8_t count = 0;

    // Stores clue (one of this record's) in its slot; false when known already.
    bool Add(int32_t id);
    // Three clues, the count and three bytes of padding written as 0.
    void Write(PlatByteWriter& out) const;
    // The record of suspect: each slot 18 or its own clue, the count the
    // number of known ones.
    [[nodiscard]] bool Read(PlatByteReader& in, int32_t suspect);
};
