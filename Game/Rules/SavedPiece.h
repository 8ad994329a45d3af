#pragma once

#include <cstdint>

#include "Sys/NSysLog.h"
#include "Sys/NSysNoThrow.h"

class NSysFile;

// One piece of a saved game or of the synch stream, written or read by its
// owner: an engine exception counts as failure and is deleted, and a failure
// logs the piece's line.
//
// A saved game: description and setup, the seed (U32), the seeding, then per
// taken seat the player's piece, per suspect its piece, and the turn engine's.
// The player's piece in a saved game, little-endian, in this order:
//
//   bytes        field
//   brain's      the brain's own piece (its size is the brain's), when it has one
//   6 x 16       clue records, one per suspect
//   42 + queue   suspect memory (6 x 7) and the action queue, computer players only
//   1, 4         move points (I8), time left in ms (I32)
//   4, 4, 1      goal (I32), asked suspect (I32, 6 none), snacks (I8)
//   4 + 8n       snack hotspots: count (I32), then n pairs
//   4 + 8n       clue hotspots: count (I32), then n pairs
//   4 x 12       trap slots: id, area, index (I32 each; -1, 14, -1 empty)
//   4, 2         last asked suspect (I32), explored areas (U16, a bit each)
//   6            spare bytes, all used: [0] turn to miss, [1] no place to
//                return to, [2] facing (0 none stored), [3] owns the dog,
//                [4] dropped rare piece id + 1 (0 none), [5] its area
//   4, 4         goal area, route area (I32, 14 none)
//   1, 1         chaos spin pending, manhole used (U8 flags)
//   4, 4         x, y (I32)
//
// The synch stream's player piece has the same clue records, fields (with
// the turn-to-miss byte after the time left), hotspots and tail, then last x,
// last y, x, y, z; it has no brain, memory or queue.
//
// What a load needs beyond this layout (where each player returns to, the
// last frame's length, the last phantom's area and, after a hand-over that
// kept the area, its characters' walks and the generator) travels
// in one record after the turn engine's piece: SavedGameExtension.
class SavedPiece {
public:
    template <typename Action>
    [[nodiscard]] static bool Run(const char* failureLine, Action action)
    {
        const bool done = NSysNoThrow(action);
        if (!done)
            NSysLog("%s", failureLine);
        return done;
    }

    // Little-endian fields of the controller's own.
    [[nodiscard]] static bool WriteU32(NSysFile& file, uint32_t value);
    [[nodiscard]] static bool ReadU32(NSysFile& file, uint32_t& value);
    [[nodiscard]] static bool WriteI8(NSysFile& file, int8_t value);
    [[nodiscard]] static bool ReadI8(NSysFile& file, int8_t& value);
};
