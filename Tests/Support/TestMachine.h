#pragma once

#include <cstdint>
#include <memory>

#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Rules/GameServices.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/FakeGameApp.h"
#include "Support/FakeGameSession.h"
#include "Support/FakeGameSettings.h"
#include "Support/FakeGameSound.h"
#include "Support/FakeGameUi.h"
#include "Support/FakeWorldParts.h"
#include "Support/TestWorld.h"
#include "Sys/NSysStopwatch.h"

// One machine of a game: its own setup record, options, generator, fakes of
// every service, a type catalog and a TestWorld over them. chase and overlay
// are the latest that the world made; its brains are FakeBrains of the kind
// asked for.
class TestMachine {
public:
    TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    // Seats of those kinds (4: none); the world gets a player at each taken seat.
    void SetSeats(int32_t kind0, int32_t kind1, int32_t kind2 = GameInstance::kindNone,
                  int32_t kind3 = GameInstance::kindNone);
    // A network game seen from this machine at its own seat.
    void MakeNetworkGame(bool host, int32_t ownSeat);
    // Starts the game's turn engine of that variant (no NewGame: no seeding).
    void StartEngine(int32_t variant);
    GameServices Services();

    GameInstance setup;
    CommandLineOptions options;
    SharedRandom random{options};
    FakeGameUi ui;
    FakeGameSettings settings;
    FakeGameApp app;
    FakeGameSound sound;
    FakeGameSession session;
    NSysStopwatch stopwatch;
    FakeWorldChase* chase = nullptr;
    FakeWorldOverlay* overlay = nullptr;
    // The characters' and dynamic objects' base objects (CharacterTypes).
    TypeCatalog catalog;
    std::unique_ptr<TestWorld> world;
};
