#pragma once

class NSysScriptValue;

// The templates of the single-player, hot-seat and connection menus in the
// park's "Menu.ini": character buttons, name boxes, level groups, line-up
// marks in each character's colour, difficulty and timing choices.
namespace SampleSetupMenus {

constexpr const char* kSections[] = {
    "PickCharacter",         "PickComputerPlayers", "SinglePlayerSetGameType", "SinglePlayerStartGame",
    "LocalOrRemote",         "MultiHowManyPlayers", "MultiHumanSelect",        "MultiCompSelect",
    "MultiPlayerSetGameType", "MultiPlayerStartGame", "NetworkConnectionSelect"};
// A name fits every record the game keeps, the network's slot too.
constexpr int kNameLength = 14;

void Add(NSysScriptValue& root);

} // namespace SampleSetupMenus
