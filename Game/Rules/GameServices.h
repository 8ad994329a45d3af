#pragma once

#include <functional>
#include <memory>

#include "AI/Brain.h"

class CommandLineOptions;
class GameApp;
class GameInstance;
class GameSession;
class GameSettings;
class GameSound;
class GameUi;
class NSysStopwatch;
class SharedRandom;
class World;
class WorldChase;
class WorldLoader;
class WorldOverlay;

// Everything a game controller uses beyond itself, for one machine: its setup
// record, options and shared generator (the process's own in the program,
// separate ones for each machine in tests), the interface, the application,
// the sound, the session and the application stopwatch, and the makers of
// its chase and draw layer, and the brains of its computer players; the
// maker of what its turn phases load and store, null for the world's own.
// Nothing is owned.
struct GameServices {
    GameInstance& setup;
    CommandLineOptions& options;
    SharedRandom& random;
    GameUi& ui;
    GameSettings& settings;
    GameApp& app;
    GameSound& sound;
    GameSession& session;
    NSysStopwatch& stopwatch;
    std::function<std::unique_ptr<WorldChase>(World& world)> makeChase;
    std::function<std::unique_ptr<WorldOverlay>(World& world)> makeOverlay;
    BrainMaker makeBrain;
    std::function<std::unique_ptr<WorldLoader>(World& world)> makeLoader;
};
