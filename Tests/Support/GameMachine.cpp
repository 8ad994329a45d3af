/*
 * Runs a whole game without a display or sound device. NewGame fills the setup record and seeds
 * the generators, then StartGame builds a world from the bundle made by Services; LoadGame builds
 * one the same way and fills it from a slot. The caller then repeats Frame until it returns false,
 * at which point the world is gone and the setup record is back in the menus state. An interface,
 * when set, takes the place of the headless one and is begun and ended along with each world.
 */
#include "Support/GameMachine.h"

#include <iterator>

#include "AI/BrainFactory.h"
#include "Rules/ChaseSequence.h"
#include "Support/MachineUi.h"
#include "Sys/NSysRand.h"

std::string GameSetup::Describe() const
{
    std::string text = "variant " + std::to_string(variant) + " difficulty " + std::to_string(difficulty) + " kinds ";
    for (size_t seat = 0; seat < kinds.size(); ++seat)
        text += (seat ? "," : "") + std::to_string(kinds[seat]);
    return text + " seed " + std::to_string(seed);
}

std::string GameSetup::CaseName(int32_t variant, int32_t kind, int32_t difficulty, uint32_t seed)
{
    static const char* const kVariants[] = {"Standard", "Explore", "Timed", "MultiStandard", "MultiTimed"};
    static const char* const kKinds[] = {"Smart", "Medium", "Easy", "Human"};
    // A value outside the table is written as its number instead of being looked up, so variant 7
    // gives "7_Smart_1_seed11".
    const auto name = [](const auto& names, int32_t value) {
        return value >= 0 && value < int32_t(std::size(names)) ? std::string(names[value]) : std::to_string(value);
    };
    return name(kVariants, variant) + "_" + name(kKinds, kind) + "_" + std::to_string(difficulty) + "_seed" +
           std::to_string(seed);
}

std::string GameSetup::CaseParamName(const ::testing::TestParamInfo<Case>& info)
{
    const auto [variant, kind, difficulty, seed] = info.param;
    return CaseName(variant, kind, difficulty, seed);
}

GameSetup GameSetup::AllSeats(int32_t variant, int32_t kind, int32_t difficulty, uint32_t seed)
{
    GameSetup gameSetup;
    gameSetup.variant = variant;
    gameSetup.difficulty = difficulty;
    gameSetup.kinds = {kind, kind, kind, kind};
    gameSetup.seed = seed;
    return gameSetup;
}

GameMachine::GameMachine(ObjectTypeSource& types) : m_types(types) {}

GameMachine::GameMachine(ObjectTypeSource& types, DPlayConnection::TransportFactory factory)
    : network(std::make_unique<NetSession>(NetSession::Parts{setup, options, random, settings, netLog},
                                           std::move(factory))),
      m_types(types)
{
}

GameMachine::~GameMachine()
{
    // Members go only after this body, so the interface still has a live world to leave. A game
    // that ended earlier has no world here and its interface was already told.
    if (m_interface && m_world)
        m_interface->End();
}

// Gathered afresh for each world, so an interface, makeWorld or makeOverlay set between games
// takes effect with the next one. The order of the entries must match GameServices.
GameServices GameMachine::Services()
{
    // The cast gives both branches one type, as the two sessions are different classes.
    GameSession& session = network ? static_cast<GameSession&>(*network) : m_localSession;
    return {setup,
            options,
            random,
            m_interface ? m_interface->Ui() : static_cast<GameUi&>(ui),
            settings,
            app,
            sound,
            session,
            stopwatch,
            [](World& world) { return std::unique_ptr<WorldChase>(std::make_unique<ChaseSequence>(world)); },
            makeOverlay ? makeOverlay
                        : [](World&) { return std::unique_ptr<WorldOverlay>(std::make_unique<FakeWorldOverlay>()); },
            BrainFactory::Make,
            nullptr};
}

void GameMachine::MakeWorld()
{
    // A custom maker gets the same services and types as the plain world.
    m_world = makeWorld ? makeWorld(Services(), &m_types) : std::make_unique<World>(Services(), &m_types);
    m_world->SetNameAndClasses("Rufkin");
    ui.world = m_world.get();
    // Last, so that the interface receives a world that already has its name and classes.
    if (m_interface)
        m_interface->Begin(*m_world);
}

void GameMachine::NewGame(const GameSetup& gameSetup)
{
    setup.SetGameMode(network ? GameInstance::modeNetwork : GameInstance::modeSinglePlayer);
    setup.SetVariant(gameSetup.variant);
    setup.SetDifficulty(gameSetup.difficulty);
    for (int32_t seat = 0; seat < 4; ++seat) {
        setup.SetPlayerKind(seat, gameSetup.kinds[size_t(seat)]);
        // Builds "P0" to "P3"; adding the seat to '0' works because it stays a single digit.
        const char name[] = {'P', static_cast<char>('0' + seat), '\0'};
        setup.SetPlayerName(seat, name);
    }
    // The seed goes to two places: the options, from which StartGame seeds the presentation draws,
    // and the shared generator, which StartGame leaves alone.
    options.SetSeed(int32_t(gameSetup.seed));
    random.SetState(gameSetup.seed);
    StartGame();
}

void GameMachine::StartGame()
{
    // Presentation draws (voices, the chase's tiles) start alike in every run.
    NSysSeedRand(static_cast<uint32_t>(options.GetSeed()));
    MakeWorld();
    m_world->NewGame();
}

bool GameMachine::LoadGame(int32_t slot)
{
    MakeWorld();
    if (m_world->LoadGame(slot))
        return true;
    // A failed load is torn down like a finished game, so Playing is false and the setup record is
    // reset.
    EndGame();
    return false;
}

bool GameMachine::Frame()
{
    if (!m_world)
        return false;
    // The end is handled before any drawing, since EndGame destroys the world that the interface
    // would show.
    if (!m_world->Update()) {
        EndGame();
        return false;
    }
    // The flag is cleared before the report, so one loaded area is reported once and not again
    // each frame. The host queues the event for itself; a client sends it to the host.
    if (network && m_world->IsAreaLoaded()) {
        m_world->ClearAreaLoaded();
        if (network->IsHost())
            network->QueueEvent(GameEvent::typeReady);
        else
            network->SendToHost(GameEvent{GameEvent::typeReady});
    }
    if (m_interface)
        m_interface->Frame();
    else
        ui.DrawFrame();
    return true;
}

int32_t GameMachine::CurrentSeat() const
{
    return m_world ? m_world->CurrentPlayerIndex() : kNoPlayer;
}

void GameMachine::EndGame()
{
    // The interface leaves while the world still exists; only then is the world destroyed.
    if (m_interface)
        m_interface->End();
    m_world.reset();
    // The frame loop frees the random cell and resets the setup record.
    random.SetState(0);
    setup.Reset();
    // Set after Reset, so that the reset cannot overwrite it.
    setup.SetState(GameInstance::stateMenus);
}
