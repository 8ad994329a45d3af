#pragma once

#include "UI/MenuServices.h"

class NetSession;
class UiMessages;
class World;

// Everything the in-game interface uses beyond the window manager: the
// menus' services and the message line, handed over by the game application,
// and, set by the UI manager for each game, the network session of a network
// game (null otherwise) and the World (null between games). Nothing is owned.
struct GameUiServices {
    MenuServices menus;
    UiMessages& messages;
    NetSession* session = nullptr;
    World* world = nullptr;
};
