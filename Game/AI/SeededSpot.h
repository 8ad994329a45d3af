#pragma once

#include <cstdint>

#include "Base/GameCounts.h"

class PlatByteReader;
class PlatByteWriter;

// What one interactive object of an area holds for one player: a seed kind
// (5: empty), a clue (18: none), and whether it was placed during the game.
struct SeededSpot {
    enum Kind : int32_t {
        kindClue = 0,
        kindNeutralEvent = 1,
        kindSnack = 2,
        kindVillainSpawn = 3,
        kindBadEvent = 4,
        kindEmpty = 5,
        // Placeholders of the master area while seeding.
        kindGood = 6,
        kindBad = 7,
    };
    // Bytes on disk: kind, clue, dynamic.
    static constexpr uint32_t kRecordSize = 9;

    int32_t kind = kindEmpty;
    int32_t clue = kNoClue;
    uint8_t dynamic = 0;

    bool IsUsed() const noexcept { return kind != kindEmpty; }
    bool IsGood() const noexcept { return kind >= kindClue && kind <= kindSnack; }
    bool IsBad() const noexcept { return kind == kindVillainSpawn || kind == kindBadEvent; }

    void Write(PlatByteWriter& out) const;
    // False, logging, when the record is short or holds a kind outside
    // firstKind..lastKind, a clue outside 0-18 or a dynamic byte other than 0/1.
    [[nodiscard]] bool Read(PlatByteReader& in, int32_t firstKind, int32_t lastKind);

    friend bool operator==(const SeededSpot&, const SeededSpot&) = default;
};
