#pragma once

#include <array>
#include <cstdint>

#include "Base/GameCounts.h"
#include "Sys/NSysString.h"

class NSysFile;

// What the program is doing and which game is set up: the application state
// the frame loop switches on, whether a game is to be started or loaded, the
// game mode, rule variant, difficulty and the four seats with their kinds and
// names. Its stream form is a piece of every saved game and of the network
// set-up, so Load takes it as outside input.
class GameInstance {
public:
    enum State : int32_t { stateMenus = 0, stateGame = 1, stateQuit = 2, stateNotRunning = 3 };
    enum Mode : int32_t { modeNone = 0, modeSinglePlayer = 1, modeNetwork = 2, modeHotSeat = 3 };
    enum Variant : int32_t {
        variantStandard = 0,
        variantExplore = 1,
        variantTimedTurns = 2,
        variantMultiStandard = 3,
        variantMultiTimed = 4,
        variantNone = 5,
    };
    enum Difficulty : int32_t { difficultyEasy = 0, difficultyAverage = 1, difficultyHard = 2 };
    enum Kind : int32_t {
        kindSmartComputer = 0,
        kindMediumComputer = 1,
        kindEasyComputer = 2,
        kindHuman = 3,
        kindNone = 4,
    };
    // The stream form stores a name's length in one byte.
    static constexpr int32_t kMaxNameLength = 255;

    // The process's record, made on first use; Destroy deletes it, and the
    // next Get makes a fresh one.
    static GameInstance& Get();
    static void Destroy();

    GameInstance();

    int32_t GetState() const noexcept { return m_state; }
    // Returns the previous state.
    int32_t SetState(int32_t state) noexcept;

    bool GetStartOrLoad() const noexcept { return m_startOrLoad != 0; }
    void SetStartOrLoad(bool startOrLoad) noexcept { m_startOrLoad = startOrLoad ? 1 : 0; }

    // The menus set mode and variant directly.
    int32_t GetGameMode() const noexcept { return m_gameMode; }
    void SetGameMode(int32_t mode) noexcept { m_gameMode = mode; }
    int32_t GetVariant() const noexcept { return m_variant; }
    void SetVariant(int32_t variant) noexcept { m_variant = variant; }

    int32_t GetDifficulty() const noexcept { return m_difficulty; }
    // Returns the previous difficulty.
    int32_t SetDifficulty(int32_t difficulty) noexcept;

    // Seats are 0-3. Any other seat reads as kindNone with an empty name
    // (callers ask for "no current player" that way), and writes to it change
    // nothing.
    int32_t GetPlayerKind(int32_t seat) const noexcept;
    // Returns the previous kind.
    int32_t SetPlayerKind(int32_t seat, int32_t kind) noexcept;
    // Keeps the first kMaxNameLength bytes, all that the stream can hold.
    void SetPlayerName(int32_t seat, const char* name);
    NSysString GetPlayerName(int32_t seat) const;

    // Seats whose kind is not kindNone.
    int32_t CountPlayers() const noexcept;
    int32_t CountHumanPlayers() const noexcept;

    // Everything but the application state back to the values of a new record.
    void Reset();

    // Writes the stream form; false when the stream throws or writes short.
    [[nodiscard]] bool Save(NSysFile& stream) const;
    // Reads the stream form and sets the start-or-load flag. A short stream,
    // or a mode, variant, difficulty or kind out of range, gives false and
    // leaves the record as it was.
    [[nodiscard]] bool Load(NSysFile& stream);

private:
    static bool IsSeat(int32_t seat) noexcept { return seat >= 0 && seat < kSeats; }

    int32_t m_state = stateNotRunning;
    uint8_t m_startOrLoad = 0;
    int32_t m_gameMode = modeNone;
    int32_t m_variant = variantNone;
    int32_t m_difficulty = difficultyAverage;
    std::array<int32_t, kSeats> m_kinds{kindNone, kindNone, kindNone, kindNone};
    std::array<NSysString, kSeats> m_names;
};
