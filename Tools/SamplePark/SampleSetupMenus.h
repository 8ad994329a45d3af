#pragma once

#include <cstdint>
#include <initializer_list>

class NSysScriptValue;

// The templates of the single-player, hot-seat and connection menus in the
// park's "Menu.ini": character buttons, name boxes, level groups, line-up
// marks in each character's colour, difficulty and timing choices.
namespace SampleSetupMenus {

constexpr const char* kSections[] = {"PickCharacter",         "PickComputerPlayers",    "SinglePlayerSetGameType",
                                     "SinglePlayerStartGame", "LocalOrRemote",          "MultiHowManyPlayers",
                                     "MultiHumanSelect",      "MultiCompSelect",        "MultiPlayerSetGameType",
                                     "MultiPlayerStartGame",  "NetworkConnectionSelect"};
// A name fits every record the game keeps, the network's slot too.
constexpr int kNameLength = 14;
// The row of buttons at the foot of a menu, and its left, middle and right
// places.
constexpr int32_t kBottomRow = 420;
constexpr int32_t kLeftX = 88;
constexpr int32_t kMiddleX = 264;
constexpr int32_t kRightX = 440;

void Add(NSysScriptValue& root);

// The pieces the network menus share with these: the left edge of a
// character's column, the four character buttons in a row at y, a text box
// (tab stop, body font), a name box, the name boxes with their labels under
// the buttons, and a character's tag.
int32_t ColumnX(int32_t character);
void TextBox(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect, int32_t maxChars);
void CharacterButtons(NSysScriptValue& menu, int32_t first, int32_t y);
void NameBox(NSysScriptValue& menu, int32_t id, int32_t x, int32_t y);
void NameBoxes(NSysScriptValue& menu, int32_t firstEdit, int32_t firstLabel, int32_t y);
void Mark(NSysScriptValue& menu, int32_t id, int32_t character, int32_t x, int32_t y);

}  // namespace SampleSetupMenus
