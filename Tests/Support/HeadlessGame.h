#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Support/FakeClock.h"
#include "Support/GameMachine.h"
#include "Support/GameRecord.h"
#include "Support/LogCapture.h"
#include "Support/ParkFolder.h"
#include "Support/PersonSeat.h"
#include "Support/RealUi.h"

// A whole game of one machine on the sample park, played headless: the
// World's update at a fixed frame from the injected clock, every log line of
// the rules, each end of turn (with the saved game at that point as the rules'
// state) and the end, in a record.
class HeadlessGame {
public:
    static constexpr int32_t kFrameMs = 16;
    // A seat's turn's bound: a timed turn lasts its 60 s and the fun wheel's
    // largest bonus of 30 s, twice when the wheel grants an extra turn; a turn
    // of points ends well within that; room for the area changes, the spins
    // and the hand-over.
    static constexpr int64_t kTurnFrames = 2 * (60000 + 30000) / kFrameMs + 1000;

    // Where the game's worlds get the park's object types: its packs, as the
    // program does, or the catalog that describes them.
    enum class Types { packs, catalog };

    // The in-game interface the game is played in: the headless one, or the
    // program's (a park with its interface, drawn into a memory page).
    enum class Interface { headless, real };

    explicit HeadlessGame(Types types = Types::packs, Interface face = Interface::headless);

    // Starts a new game of that set-up.
    void Start(const GameSetup& gameSetup);
    // Plays frames until the game ends (true) or maxFrames have passed
    // (false: a stall).
    bool Play(int64_t maxFrames);
    // Plays until turns more turns have ended (true), the game ends or
    // maxFrames have passed (false).
    bool PlayTurns(int32_t turns, int64_t maxFrames);
    // A person plays seat (a human seat of the set-up) by clicks after each
    // frame, in this game and in those it loads, with the help hints
    // switched off: the topics a game has shown are not in its saved game,
    // so a loaded game shows them again, and each holds the player a frame.
    void SeatPerson(int32_t seat)
    {
        m_person.emplace(seat, m_real.get());
        m_machine.settings.SwitchOffHelpHints();
    }
    // The seat a person plays, 4 when none does.
    int32_t PersonsSeat() const noexcept { return m_person ? m_person->Seat() : 4; }
    // A new controller of the same machine loads slot and plays on.
    bool Load(int32_t slot);
    // One frame; false once the game has ended.
    bool Frame();
    // Time passes without a frame, as in the program's menus.
    void Wait(uint64_t milliseconds) { m_clock.Advance(milliseconds); }

    // The saved game of the turn that has just ended, written to a slot of
    // its own; empty when the game is not at an end of turn.
    std::vector<uint8_t> SaveNow(int32_t slot);

    int64_t Frames() const noexcept { return m_frames; }
    const GameRecord& Record() const noexcept { return m_record; }
    // The gameSetup, the frames and the record's last 50 lines.
    std::string Failure() const;
    GameMachine& Machine() noexcept { return m_machine; }
    // The real interface, null in a headless game.
    RealUi* Real() noexcept { return m_real.get(); }
    ParkFolder& Park() noexcept { return m_park; }

    // The bytes of a saved game of slot in the park's saves folder.
    std::vector<uint8_t> SavedBytes(int32_t slot) const;

private:
    void TakeLog();

    ParkFolder m_park;
    FakeClock m_clock{1000};
    LogCapture m_log;
    // Outlives the machine's games.
    std::unique_ptr<RealUi> m_real;
    GameMachine m_machine;
    GameSetup m_gameSetup;
    GameRecord m_record;
    int64_t m_frames = 0;
    int32_t m_seat = 4;
    std::optional<PersonSeat> m_person;
    // A slot that no test uses: the record's saves.
    static constexpr int32_t kRecordSlot = 7;
};
