#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Net/NetSession.h"
#include "Rules/GameServices.h"
#include "Rules/World.h"
#include "Support/FakeGameApp.h"
#include "Support/FakeGameSession.h"
#include "Support/FakeGameSettings.h"
#include "Support/FakeWorldParts.h"
#include "Support/HeadlessUi.h"
#include "Support/NetMachine.h"
#include "Support/TimedGameSound.h"
#include "Sys/NSysStopwatch.h"

class MachineUi;
class ObjectTypeSource;

// The set-up of one whole game.
struct GameSetup {
    int32_t variant = GameInstance::variantStandard;
    int32_t difficulty = 1;
    std::array<int32_t, 4> kinds{GameInstance::kindSmartComputer, GameInstance::kindSmartComputer,
                                 GameInstance::kindSmartComputer, GameInstance::kindSmartComputer};
    uint32_t seed = 1;

    // Every seat of the same kind.
    static GameSetup AllSeats(int32_t variant, int32_t kind, int32_t difficulty, uint32_t seed);

    // "variant 0 difficulty 1 kinds 0,0,0,0 seed 1", for a failure's message.
    std::string Describe() const;
    // "Timed_Smart_1_seed11": a whole-game case's name for ctest, from the
    // variant, the kind of every seat, the difficulty and the seed.
    static std::string CaseName(int32_t variant, int32_t kind, int32_t difficulty, uint32_t seed);
    // A whole-game case: variant, the kind of every seat, difficulty, seed.
    using Case = std::tuple<int32_t, int32_t, int32_t, uint32_t>;
    // The ctest name of such a case.
    static std::string CaseParamName(const ::testing::TestParamInfo<Case>& info);
};

// One machine of a whole game, as the program would run it: its own setup
// record, options, shared generator and stopwatch, the real game controller
// over the sample park's types, and fakes only for the display, the dialogs
// and the sound device, which answer the way a player who clicks "OK" would. A network machine plays through the
// session it is given.
class GameMachine {
public:
    // A game of one machine.
    explicit GameMachine(ObjectTypeSource& types);
    // A machine of a network game, its session over transports of factory.
    GameMachine(ObjectTypeSource& types, DPlayConnection::TransportFactory factory);
    // A game still running leaves its interface first.
    ~GameMachine();
    GameMachine(const GameMachine&) = delete;
    GameMachine& operator=(const GameMachine&) = delete;

    // Fills the setup record, seeds the shared generator and starts a new
    // game in a new controller. A network client passes the host's seed.
    void NewGame(const GameSetup& gameSetup);
    // Starts the game that the setup record holds, seeded from the options:
    // a network machine's, once the session has filled the record.
    void StartGame();
    // A new controller loads the saved game of slot; false when it fails.
    bool LoadGame(int32_t slot);
    // One frame of the frame loop's game state: the update, then in a network
    // game the ready report of a loaded area, then the dialogs' part; at the
    // game's end the machine lets go of the game as the frame loop does.
    // False once the game ended.
    bool Frame();

    // Plays the next games in that interface (the real one) in place of ui;
    // null goes back to ui. Between games; the interface outlives them.
    void UseInterface(MachineUi* machineUi) noexcept { m_interface = machineUi; }

    bool Playing() const noexcept { return m_world != nullptr; }
    World& GetWorld() { return *m_world; }
    // The current seat, 4 when none (or no game).
    int32_t CurrentSeat() const;

    GameInstance setup;
    CommandLineOptions options;
    SharedRandom random{options};
    HeadlessUi ui;
    FakeGameSettings settings;
    FakeGameApp app;
    TimedGameSound sound;
    NSysStopwatch stopwatch;
    RecordingNetLog netLog;
    // The session of a network game, else null.
    std::unique_ptr<NetSession> network;
    // Makes the game controller of each new game when set (a harness's
    // controller that reports what it does), else the plain one.
    std::function<std::unique_ptr<World>(const GameServices&, ObjectTypeSource*)> makeWorld;
    // Makes the draw layer of each new game's world when set (a test that
    // draws the playfield), else a fake that draws nothing.
    std::function<std::unique_ptr<WorldOverlay>(World&)> makeOverlay;

private:
    GameServices Services();
    void MakeWorld();
    void EndGame();

    ObjectTypeSource& m_types;
    // A game of one machine sends nothing: its session is never used.
    FakeGameSession m_localSession;
    MachineUi* m_interface = nullptr;
    std::unique_ptr<World> m_world;
};
