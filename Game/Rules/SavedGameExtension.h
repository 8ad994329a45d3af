#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "AI/AreaRoute.h"
#include "AI/IdleTimers.h"
#include "Base/GameCounts.h"
#include "Rules/KeptArea.h"

class NSysFile;

// What a game saved at an end of turn needs beyond the saved game's fixed
// layout to play on exactly as it would have: one record after the turn
// engine's piece, at the end of the file. A file without it (the fixed layout
// alone) loads as it always did.
//
//   bytes   field
//   4       tag (the bytes "RXT1")
//   2, 2    version (U16), size of the fields that follow (U16)
//   4       the last frame's length in ms (I32, 0-kMostFrameMs)
//   4       the area of the last phantom (I32, 0-8 or 14)
//   4 x 12  per seat: where its player returns to, x, y and area (I32 each;
//           -1, -1 for no place; areas 0-8 or 14)
// version 2 goes on:
//   1       whether the save's hand-over kept the area built (U8, 0 or 1)
//   then, when it did, the area's characters and generator (KeptArea):
//   4       the generator's state (U32)
//   4       the area's suspect (I32, 0-5, 6 for none), then for one:
//           its walk, going, waiting and may act (U8 0 or 1 each), go-to
//           point (I32)
//   per seat: 1 (U8) when its player stands in the area, then its walk
//   1       (U8) when the dog is in the area, then its walk
//   4       the current player's route area (I32, 0-8 or 14)
// version 3 goes on:
//   4       the dog's follow distance in tiles (U32, 0-9)
//   4       the dog's generator state (U32)
//   then, when the kept area holds the dog, its following:
//   4       the seat it follows (I32, 0-3, 4 for nobody)
//   4, 4    the tile it heads for, x and y (I32 each, -1 for none)
//   4       ms since its last path try (U32, 0-2000)
//   1       it walks to a player's final point (U8 0 or 1)
// version 4 goes on, when the kept area holds the dog, with its gait:
//   25      its animation's phase
//   1, 1    it is a start or stop animation, and its last frame has shown
//           (U8 0 or 1 each)
// then, when the save's hand-over kept the area built, the area's scenery
// (interactive objects, area signs, manhole):
//   2       its count (U16, 0-255), then each one's animation's phase (ms
//           since its last step 0 for one that steps no more)
// version 5 goes on with each seat's route, the areas its player means to
// cross next, which outlives the turn that chose it:
//   1       the count (U8, 0-5), then the areas (I32 each, 0-8)
// version 6 goes on with each seat's idle timers (zeros and -1 for a seat
// without a player):
//   4       ms its player has stood idle (I32, -1 while not counting)
//   1, 4    its fidget timer started (U8 0 or 1), the animation base it
//           shows (I32, 0-255)
//   1, 4    a next fidget is due (U8 0 or 1), in ms from now (I32, any:
//           below 0 when overdue while the player was out of sight)
// then, when the save's hand-over kept the area built, the animation's
// phase of each player whose walk the kept area holds, by seat, and the
// order in which the area's characters act:
//   1       the count (U8, 0-7), then a code each (U8: 0-3 a seat's player,
//           4 the dog, 5 the area's suspect, 6 the villain; no code twice)
// A walk: x, y, z, facing (0-8), motion (0-7) (I32 each); the path's tile
// count (U16, 0-256) and tiles (I32 x, y each); the path's ready flag (U8);
// waypoint x, y and path index (I32 each, -1 for none); the step's
// remainder (the bits of a finite double, U64); shown (U8 0 or 1).
// An animation's phase: the id asked for last (I32, any: an id its type
// lacks is kept as asked) and its index in the type (I32, -1 for none, up to
// 65535); the id the object selected last (U16); the index of the animation
// showing (I32, -1 for none, up to 65535: an id the type lacks leaves the
// previous one showing); the frame shown (U16); a ping-pong animation plays
// backward (U8 0 or 1); ms since the animation last stepped (U32, any); the
// frame period in ms (I32, -1 for none, up to 1000).
//
// Version 1-5 files load as before: what they lack keeps the new game's
// value. A version this reader does not know is skipped by its size. Bytes
// after the fixed layout that do not begin with the tag are ignored, as they
// always were; bytes after the record too.
struct SavedGameExtension {
    static constexpr uint32_t kTag = 0x31545852;
    static constexpr uint16_t kVersion = 6;
    static constexpr uint32_t kHeaderSize = 8;
    // Version 1's fields; version 2 adds the kept area after them.
    static constexpr uint32_t kFieldsSize = 8 + kSeats * 12;
    // Far above any frame that still plays; a longer one is written as this.
    static constexpr int32_t kMostFrameMs = 60000;

    // A player's place to return to when its area is next built: its last
    // location, which the fixed layout keeps only when the player stands
    // elsewhere than the loaded area.
    struct Place {
        int32_t x = -1;
        int32_t y = -1;
        int32_t area = kNoArea;

        bool operator==(const Place&) const = default;
    };

    // The frame that ended the turn moved the characters of an area it built
    // by this much; the load's first frame builds the area again and moves
    // them alike.
    int32_t frameMs = 0;
    // The phantom does not show twice running in one area.
    int32_t lastPhantomArea = kNoArea;
    std::array<Place, kSeats> places{};
    // Saved where the hand-over kept the area built.
    std::optional<KeptArea> kept;
    // How far the dog lets its owner get ahead before it follows, and the
    // sequence it draws the next distance from.
    struct Dog {
        uint32_t followDistance = 0;
        uint32_t random = 0;

        bool operator==(const Dog&) const = default;
    };
    // Empty in a record of an older version.
    std::optional<Dog> dog;
    // Each seat's route; empty in a record of an older version.
    std::optional<std::array<AreaRoute, kSeats>> routes;
    // Each seat's idle timers; empty in a record of an older version.
    std::optional<std::array<IdleTimers, kSeats>> idle;

    bool operator==(const SavedGameExtension&) const = default;

    [[nodiscard]] bool Write(NSysFile& file) const;
    // Reads the record that follows at the file's position: true with record
    // set, or empty when no record follows or it is of a version not known
    // here; false for a record cut short or with a field out of range.
    [[nodiscard]] static bool Read(NSysFile& file, std::optional<SavedGameExtension>& record);
};
