/*
 * Wires one machine's fakes into the services of a world and brings that world into a chosen
 * state. The catalog is filled before the world gets its address, and the factories given out by
 * Services keep raw pointers to the parts they make, so a test can inspect what the world owns.
 */
#include "Support/TestMachine.h"

#include "Rules/TurnEngine.h"
#include "Support/CharacterTypes.h"
#include "Support/FakeBrain.h"

TestMachine::TestMachine()
{
    CharacterTypes::Add(catalog);
    world = std::make_unique<TestWorld>(Services(), &catalog);
}

GameServices TestMachine::Services()
{
    return {setup,
            options,
            random,
            ui,
            settings,
            app,
            sound,
            session,
            stopwatch,
            [this](World&) {
                // The world owns the chase; the raw pointer kept here holds only as long as the
                // world keeps the object.
                auto made = std::make_unique<FakeWorldChase>();
                chase = made.get();
                return std::unique_ptr<WorldChase>(std::move(made));
            },
            [this](World&) {
                auto made = std::make_unique<FakeWorldOverlay>();
                overlay = made.get();
                return std::unique_ptr<WorldOverlay>(std::move(made));
            },
            [](int32_t kind, Player_AI&) -> std::unique_ptr<Brain> {
                // This relies on the computer kinds being consecutive from kindSmartComputer to
                // kindEasyComputer.
                if (kind < GameInstance::kindSmartComputer || kind > GameInstance::kindEasyComputer)
                    return nullptr;
                return std::make_unique<FakeBrain>(kind);
            },
            nullptr};
}

void TestMachine::SetSeats(int32_t kind0, int32_t kind1, int32_t kind2, int32_t kind3)
{
    const int32_t kinds[] = {kind0, kind1, kind2, kind3};
    for (int32_t seat = 0; seat < 4; ++seat) {
        setup.SetPlayerKind(seat, kinds[seat]);
        const char name[] = {'P', static_cast<char>('0' + seat), '\0'};
        setup.SetPlayerName(seat, name);
        if (kinds[seat] != GameInstance::kindNone)
            world->CreatePlayer(seat);
    }
    // Drops the calls recorded while seating, so a test sees only its own.
    world->calls.clear();
}

void TestMachine::MakeNetworkGame(bool host, int32_t ownSeat)
{
    setup.SetGameMode(GameInstance::modeNetwork);
    session.host = host;
    session.ownSlot = ownSeat;
}

void TestMachine::StartEngine(int32_t variant)
{
    // Must come first: the world creates its engine from the setup's variant.
    setup.SetVariant(variant);
    world->StartEngine();
}
