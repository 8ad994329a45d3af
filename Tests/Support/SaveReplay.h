#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Rules/SavedGameExtension.h"
#include "Support/GameRecord.h"
#include "Support/HeadlessGame.h"

class World;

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
    // The seat a person played, 4 for none, and the interface the game was
    // played in: the loads play alike. A game in the program's interface
    // must be gone before its loads are made, since one such interface runs
    // in a process at a time.
    int32_t person = 4;
    HeadlessGame::Interface face = HeadlessGame::Interface::headless;
    // The turns (1-based) in which the villain's phantom showed, and those in
    // which it was cut short before its vanish: an area set up, a catch or a
    // chase while it stood.
    std::vector<size_t> phantoms;
    std::vector<size_t> phantomsCut;
    // The first end of turn (1-based) at which the scene played for stood,
    // 0 for none.
    size_t scene = 0;
};

// The villain shows with a performance of the phantom still to play before
// its vanish, which would go home by itself.
bool PhantomShowing(World& world);

// What stands at end of turn `turn` (1-based) of a game's ends of turn,
// told from the records saved there and at the next end of turn (whose seat
// is the next player's). A test that needs a scene finds it while playing,
// so that a change of the game's draws cannot leave it without one.
using Scene = bool (*)(const std::vector<GameRecord::Turn>& turns, size_t turn);
// A hand-over that kept the area, the player whose turn ended gone from it.
bool KeptAreaLeft(const std::vector<GameRecord::Turn>& turns, size_t turn);
// A hand-over that kept the area with the dog walking in it.
bool KeptDogWalking(const std::vector<GameRecord::Turn>& turns, size_t turn);
// A hand-over that kept the area, the dog in it following a player whose
// turn is not next.
bool KeptDogFollowingAnother(const std::vector<GameRecord::Turn>& turns, size_t turn);
// A hand-over that built the next area afresh in a turn in which the dog
// drew its follow distance.
bool FreshAreaAfterADogDraw(const std::vector<GameRecord::Turn>& turns, size_t turn);
// The first end of turn (1-based) at which scene stands, 0 for none.
size_t FirstScene(const std::vector<GameRecord::Turn>& turns, Scene scene);

// count ends of turn drawn from the seed among all but the last of a game.
std::vector<size_t> DrawnPoints(const WholeGame& whole, uint32_t seed, size_t count);

// The record after the fixed layout of the game saved at end of turn `turn`
// (1-based); empty when it carries none.
std::optional<SavedGameExtension> RecordAt(const std::vector<GameRecord::Turn>& turns, size_t turn);

// Presentation draws start alike after the same end of turn in both runs.
void ReseedPresentation(uint32_t seed, size_t turnEnds);
// The bytes of a record's state.
std::string Bytes(const std::string& hex);
// The game played to its end, or until `turns` turns have ended.
WholeGame PlayWhole(HeadlessGame& game, uint32_t seed, int32_t turns = kMostTurns);
// The game played to kTurnsAfter ends of turn after the first at which
// scene stands (whole.scene), or to its end when it never does.
WholeGame PlayToScene(HeadlessGame& game, uint32_t seed, Scene scene);
// A new machine that has loaded the game saved at end of turn `turn`
// (1-based) and played the frame that builds its area; a person plays
// personSeat in it (4: none).
bool LoadAt(HeadlessGame& loaded, const std::string& bytes, size_t turn, uint32_t seed, int32_t personSeat = 4);
// Loads the game saved at end of turn `turn` into a new machine and plays on:
// the number of the first later end of turn whose saved game differs from the
// whole game's, 0 when none does within turnsAfter, -1 when it did not load.
// The players' idle timers and animations are left out of the comparison: a
// load takes them up, but the fidgets after their next one are drawn from
// the presentation's generator, which suspects' fidgets (restarted by the
// load) draw from too. Where they change what the game does (an idle line
// holding a turn), the rest of the saved game shows it.
int32_t FirstDifference(const WholeGame& whole, size_t turn, uint32_t seed, int32_t turnsAfter = kTurnsAfter);

}  // namespace SaveReplay
