#pragma once

#include <cstdint>

// The game's fixed counts and the sentinels that stand for "none" in each
// range. Saved games, the synch stream and the wire protocol store these
// values, so they never change.

// Seats 0-3; kNoPlayer is no seat (no current player, no owner, no winner).
inline constexpr int32_t kSeats = 4;
inline constexpr int32_t kNoPlayer = 4;
// Suspects 0-5; kNoSuspect is none.
inline constexpr int32_t kSuspects = 6;
inline constexpr int32_t kNoSuspect = 6;
// Areas 0-8; kNoArea is none (not 9: the stored value of the first game).
inline constexpr int32_t kAreas = 9;
inline constexpr int32_t kNoArea = 14;
inline constexpr bool IsArea(int32_t area) noexcept
{
    return area >= 0 && area < kAreas;
}
// Stored areas that may also say "none".
inline constexpr bool IsAreaOrNone(int32_t area) noexcept
{
    return IsArea(area) || area == kNoArea;
}
// Clues 0-17; kNoClue is none.
inline constexpr int32_t kClues = 18;
inline constexpr int32_t kNoClue = 18;
