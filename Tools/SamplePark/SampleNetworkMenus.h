#pragma once

#include <cstdint>

class NSysScriptValue;

// The templates of the network menus in the park's "Menu.ini": hosting or
// joining, the hosted game's name and size, the host's character, the list
// of games to join, the lobby with its chat, and the host's computer players
// and game type.
namespace SampleNetworkMenus {

constexpr const char* kSections[] = {"HostOrJoin",   "HostNameGame", "JoinSelectGame",         "HostPlayerSelect",
                                     "TempHostWait", "MultiLobby",   "HostSetComputerPlayers", "HostSetGameType"};
// The join list shows this many games at once.
constexpr int32_t kListRows = 5;
constexpr int32_t kChatLength = 60;

void Add(NSysScriptValue& root);

}  // namespace SampleNetworkMenus
