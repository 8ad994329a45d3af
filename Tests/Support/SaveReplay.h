#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Support/GameRecord.h"

class HeadlessGame;

// A whole single-machine game, and loads of it at its ends of turn into new
// machines that play on, to find where a loaded game goes otherwise than the
// game that was never interrupted.
namespace SaveReplay {

constexpr int32_t kMostTurns = 400;
// Ends of turn compared after each load: a generator a draw off shows in the
// first, a character placed otherwise within a turn or two.
constexpr int32_t kTurnsAfter = 2;

struct WholeGame {
    // Each end of turn with the game saved at that point.
    std::vector<GameRecord::Turn> turns;
    int32_t winner = 4;
    // The turns (1-based) in which the villain's phantom showed, and those in
    // which it was cut short before its vanish: an area set up, a catch or a
    // chase while it stood.
    std::vector<size_t> phantoms;
    std::vector<size_t> phantomsCut;
};

// Presentation draws start alike after the same end of turn in both runs.
void ReseedPresentation(uint32_t seed, size_t turnEnds);
// The bytes of a record's state.
std::string Bytes(const std::string& hex);
// The game played to its end, or until `turns` turns have ended.
WholeGame PlayWhole(HeadlessGame& game, uint32_t seed, int32_t turns = kMostTurns);
// A new machine that has loaded the game saved at end of turn `turn`
// (1-based) and played the frame that builds its area.
bool LoadAt(HeadlessGame& loaded, const std::string& bytes, size_t turn, uint32_t seed);
// Loads the game saved at end of turn `turn` into a new machine and plays on:
// the number of the first later end of turn whose saved game differs from the
// whole game's, 0 when none does within kTurnsAfter, -1 when it did not load.
int32_t FirstDifference(const WholeGame& whole, size_t turn, uint32_t seed);

}  // namespace SaveReplay
