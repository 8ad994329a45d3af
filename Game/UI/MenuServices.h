#pragma once

class CommandLineOptions;
class GameInstance;
class UiConnection;
class UiCursor;
class UiFolders;
class UiMovies;
class UiSettings;
class UiSound;
class UiVolumes;

// Everything the menus use beyond the window manager, handed over by the game
// application: its own objects in the program, fakes in tests. The in-game
// interface takes this bundle as its first member and adds the network
// session and the world beside it. Nothing is owned; every object outlives
// the menus that use it.
struct MenuServices {
    GameInstance& setup;
    CommandLineOptions& options;
    UiFolders& folders;
    UiSound& sound;
    UiMovies& movies;
    UiCursor& cursor;
    UiSettings& settings;
    UiVolumes& volumes;
    UiConnection& connection;
};
