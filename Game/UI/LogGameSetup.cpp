/*
 * Writes the set-up block to the log, turning the stored numbers into words through the tables
 * below. Both public functions share LogSetup and differ only in the game type they pass.
 */
#include "UI/LogGameSetup.h"

#include <cstdint>
#include <span>

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Sys/NSysLog.h"

namespace {

constexpr const char* kModes[] = {"", "SinglePlayer", "MultiPlayer", "HotSeat"};
constexpr const char* kVariants[] = {"Standard", "Explore", "TimedTurns", "MultiStandard", "MultiTimed"};
constexpr const char* kDifficulties[] = {"Easy", "Average", "Hard"};
// Joined with a kKinds entry to make one sentence: "Odrey is a" and "n Easy AI" read "Odrey is an
// Easy AI". The seat loop indexes this table unchecked, so it needs an entry for every seat.
constexpr const char* kSeatNames[] = {"Tavo is a", "Lirrel is a", "Odrey is a", "Brisco is a"};
constexpr const char* kKinds[] = {" Smart AI", " Medium AI", "n Easy AI", " Human"};

// The record may hold anything a saved game or the network gave it.
const char* Name(std::span<const char* const> names, int32_t index)
{
    // The sign is tested before the cast, and an index equal to the table's size already gives the
    // empty name: 3 for kDifficulties, for instance.
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : "";
}

void LogSetup(const GameInstance& setup, const char* type)
{
    NSysLog("\n\n**************************************\n*     GAME SETUP INFO                *\n"
            "**************************************\n");
    NSysLog("Game Type = %s.\n", type);
    NSysLog("Game Variant = %s.\n", Name(kVariants, setup.GetVariant()));
    NSysLog("Game Difficulty = %s.\n", Name(kDifficulties, setup.GetDifficulty()));
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        const int32_t kind = setup.GetPlayerKind(seat);
        if (kind == GameInstance::kindNone)
            continue;
        NSysLog("%s", kSeatNames[seat]);
        NSysLog("%s.\n", Name(kKinds, kind));
    }
}

}  // namespace

void LogGameSetup(const GameInstance& setup)
{
    LogSetup(setup, Name(kModes, setup.GetGameMode()));
}

void LogNetworkGameSetup(const GameInstance& setup)
{
    LogSetup(setup, "Network MultiPlayer");
}
