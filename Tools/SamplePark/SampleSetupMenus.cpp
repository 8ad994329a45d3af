/*
 * Lays out the set-up menus as sections of one script tree, each with a title, its own controls
 * and a foot row of buttons. Controls are known by number: a helper takes the first id of a group
 * and counts on from it by character, turn order or level, so the groups of one menu must not
 * overlap. Controls made with style 0 lack the visible flag and start hidden, which lets several
 * share a place. The character's index, 0 to 3, ties together column, name, portrait and mark
 * throughout.
 */
#include "SamplePark/SampleSetupMenus.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleScript.h"
#include "SamplePark/SampleUiArt.h"
#include "Sys/NSysScript.h"

namespace {

using namespace SampleScript;
using namespace SampleMenuParts;
using SampleSetupMenus::CharacterButtons;
using SampleSetupMenus::ColumnX;
using SampleSetupMenus::kBottomRow;
using SampleSetupMenus::kLeftX;
using SampleSetupMenus::kMiddleX;
using SampleSetupMenus::kRightX;
using SampleSetupMenus::Mark;
using SampleSetupMenus::NameBoxes;

// The index is the character's number, which also picks the column, the portrait file and the mark
// picture. Reordering the names alone would put them beside the wrong faces.
constexpr const char* kNames[] = {"Tavo", "Lirrel", "Odrey", "Brisco"};
constexpr int32_t kCharacters = 4;
// Serves both as the number of places in the hot-seat line-up and as the id step from one group of
// four to the next.
constexpr int32_t kRows = 4;
constexpr int32_t kMarkWidth = 80;

// The single-player line-up: the human's mark, then a row per computer in
// the order added, each under its character's column, flush with the
// button's right edge so that the rows' labels stand clear on the left.
constexpr int32_t kLabelX = 8, kLabelWidth = 72;
void SingleLineUp(NSysScriptValue& menu, int32_t firstHuman, int32_t firstComputer)
{
    Label(menu, -1, kVisible, {kLabelX, 292, kLabelX + kLabelWidth, 310}, kSmall, "You");
    Label(menu, -1, kVisible, {kLabelX, 322, kLabelX + kLabelWidth, 340}, kSmall, "Opponents");
    const auto markX = [](int32_t c) { return ColumnX(c) + kButtonWidth - kMarkWidth; };
    for (int32_t c = 0; c < kCharacters; ++c)
        Mark(menu, firstHuman + c, c, markX(c), 290);
    // Each place in the order has a mark for every character, since any of them may be added
    // there. The id is firstComputer + c + 4 * order: with 7315, character 3 in the last row gets
    // 7315 + 3 + 8 = 7326. The rows stand at y 320, 344 and 368.
    for (int32_t order = 0; order < 3; ++order) {
        for (int32_t c = 0; c < kCharacters; ++c)
            Mark(menu, firstComputer + c + kRows * order, c, markX(c), 320 + order * 24);
    }
}

// The hot-seat line-up: one column per player in turn order, a character's
// marks on its own line.
constexpr int32_t kLineUpX = 140;
// Four lines of marks, 28 apart and 20 high, run from here to 250 + 3 * 28 + 20 = 354, well above
// the foot row at 420.
constexpr int32_t kLineUpY = 250;
void MultiLineUp(NSysScriptValue& menu, int32_t first)
{
    // Ids run through the characters first and the turn order second, sixteen in all: with first
    // 7718, character 2 playing second is 7718 + 2 + 4 = 7724, at x 240 and y 306.
    for (int32_t order = 0; order < kRows; ++order) {
        for (int32_t c = 0; c < kCharacters; ++c)
            Mark(menu, first + c + kRows * order, c, kLineUpX + order * 100, kLineUpY + c * 28);
    }
}

// The bar that stands between the players set so far and the free places.
void NextMarker(NSysScriptValue& menu, int32_t id)
{
    // Reaches from 246 to 358, four pixels beyond the marks at top and bottom. It is built hidden
    // at the first player's column.
    NSysScriptValue* bar = Control(menu, "Static", id, 0, {kLineUpX, kLineUpY - 4, kLineUpX + 16, kLineUpY + 108});
    SolidBackground(*bar, {240, 240, 240});
}

// Easy, medium and smart over a frame, one group per character column.
void LevelGroups(NSysScriptValue& menu, int32_t first, int32_t y)
{
    // Each group takes four ids, the frame and then its three buttons: with first 7328, character
    // 1 has frame 7332 and buttons 7333 to 7335. The frame is 128 wide in a column step of 148,
    // which leaves 20 pixels between neighbours. It is added before its buttons so that they lie
    // in front of it.
    for (int32_t c = 0; c < kCharacters; ++c) {
        const int32_t x = ColumnX(c);
        Panel(menu, first + kRows * c, 0, {x - 8, y, x + 120, y + 112});
        const char* levels[] = {"Easy", "Medium", "Smart"};
        for (int32_t level = 0; level < 3; ++level)
            Button(menu, first + kRows * c + 1 + level, 0, x, y + 8 + level * 34, levels[level], true);
    }
}

// Hard, average, easy; then the timing frame with untimed and timed.
void GameType(NSysScriptValue& menu, int32_t firstDifficulty, int32_t timingFrame)
{
    Label(menu, -1, kVisible, {120, 80, 520, 98}, kBody, "How hard?", kCentre);
    const char* difficulties[] = {"Hard", "Average", "Easy"};
    for (int32_t d = 0; d < 3; ++d)
        Button(menu, firstDifficulty + d, kVisible, 120 + d * 144, 104, difficulties[d]);
    // A timingFrame of 0 means the menu has no such frame, and the timing buttons then follow the
    // difficulties directly. With 7423 and 7426 they are 7427 and 7428; with 8121 and 0 they are
    // 8124 and 8125.
    if (timingFrame > 0)
        Panel(menu, timingFrame, kVisible, {160, 150, 480, 206});
    Button(menu, timingFrame > 0 ? timingFrame + 1 : firstDifficulty + 3, kVisible, 184, 164, "Untimed");
    Button(menu, timingFrame > 0 ? timingFrame + 2 : firstDifficulty + 4, kVisible, 344, 164, "Timed");
}

// The ids form one unbroken block: boxes 7202-7205, their labels 7206-7209, character buttons
// 7210-7213. Changing the number of characters would make these groups run into each other. Next
// starts hidden, as do the name boxes.
void PickCharacter(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "PickCharacter");
    Title(menu, "Who are you?");
    CharacterButtons(menu, 7210, 120);
    NameBoxes(menu, 7202, 7206, 170);
    Button(menu, 7214, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 7215, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 7201, 0, kRightX, kBottomRow, "Next");
}

void PickComputerPlayers(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "PickComputerPlayers");
    Title(menu, "Your opponents");
    CharacterButtons(menu, 7304, 84);
    // The groups end at y 236, which leaves the line-up below, starting at 290, uncovered.
    LevelGroups(menu, 7328, 124);
    SingleLineUp(menu, 7311, 7315);
    Label(menu, 7309, 0, {120, 396, 520, 414}, kSmall, "Add another opponent, or go on.", kCentre);
    Button(menu, 7302, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 7308, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 7303, kVisible, kRightX, kBottomRow, "Next");
}

// Start is built hidden, while the difficulty and timing choices are visible from the beginning.
void SinglePlayerSetGameType(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "SinglePlayerSetGameType");
    Title(menu, "The game");
    GameType(menu, 7423, 7426);
    SingleLineUp(menu, 7406, 7410);
    Label(menu, 7429, 0, {120, 230, 520, 248}, kSmall, "The computer plays too.", kCentre);
    Button(menu, 7402, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 7404, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 7403, 0, kRightX, kBottomRow, "Start");
}

void SinglePlayerStartGame(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "SinglePlayerStartGame");
    Title(menu, "Ready?");
    SingleLineUp(menu, 7506, 7510);
    Panel(menu, 7524, 0, {200, 100, 440, 150});
    // Runs from easy to hard, the reverse of the buttons in GameType: offset 0 is Easy here but
    // Hard there, so an offset cannot be carried over from one menu to the other. The three labels
    // share one rectangle and start hidden; two shown together would print over each other.
    const char* difficulties[] = {"Easy", "Average", "Hard"};
    for (int32_t d = 0; d < 3; ++d)
        Label(menu, 7526 + d, 0, {210, 116, 430, 134}, kBody, difficulties[d], kCentre);
    Button(menu, 7502, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 7503, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 7504, kVisible, kRightX, kBottomRow, "Start");
}

void LocalOrRemote(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "LocalOrRemote");
    Title(menu, "Where are your friends?");
    Button(menu, 7602, kVisible, kMiddleX, 160, "Here");
    Button(menu, 7603, kVisible, kMiddleX, 200, "Network");
    Button(menu, 7604, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 7605, kVisible, kRightX, kBottomRow, "Main menu");
    // The menu also answers the character menu's two back ids; they stay
    // hidden behind its own back button.
    Button(menu, 7214, 0, kLeftX, kBottomRow, "Back");
    Button(menu, 7215, 0, kLeftX, kBottomRow, "Back");
}

void MultiHowManyPlayers(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "MultiHowManyPlayers");
    Title(menu, "How many people play?");
    const char* counts[] = {"Two", "Three", "Four"};
    // Ids count up from two players: 8654 is two, 8655 three and 8656 four.
    for (int32_t n = 0; n < 3; ++n)
        Button(menu, 8654 + n, kVisible, kMiddleX, 140 + n * 44, counts[n]);
    Button(menu, 8652, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8653, kVisible, kRightX, kBottomRow, "Main menu");
}

void MultiHumanSelect(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "MultiHumanSelect");
    Title(menu, "Who plays?");
    const char* prompts[] = {"Person 1, pick a character", "Person 2, pick a character", "Person 3, pick a character",
                             "Person 4, pick a character"};
    // The prompts lie on the same strip, so just the first is visible at the start and showing
    // another means hiding the one before it.
    for (int32_t person = 0; person < kRows; ++person)
        Label(menu, 7737 + person, person == 0 ? kVisible : 0, {0, 62, 640, 80}, kBody, prompts[person], kCentre);
    CharacterButtons(menu, 7711, 90);
    // Labels take y 134 to 152 and boxes 156 to 176, which keeps both above the heading of the
    // line-up at 222.
    NameBoxes(menu, 7703, 7707, 134);
    Label(menu, 7736, 0, {0, 222, 640, 240}, kSmall, "The players so far, in turn order", kCentre);
    MultiLineUp(menu, 7718);
    Label(menu, 7702, 0, {120, 396, 520, 414}, kSmall, "Type your name, then Next.", kCentre);
    Button(menu, 7716, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 7715, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 7701, 0, kRightX, kBottomRow, "Next");
}

void MultiCompSelect(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "MultiCompSelect");
    Title(menu, "Computer players");
    Label(menu, 7840, kVisible, {0, 62, 640, 80}, kBody, "Add computer players for the free characters", kCentre);
    CharacterButtons(menu, 7801, 84);
    // Set a little higher than in the single-player menu: the groups then end at 230, clear of the
    // marker bar that begins at 246.
    LevelGroups(menu, 7824, 118);
    MultiLineUp(menu, 7808);
    NextMarker(menu, 7841);
    Button(menu, 7806, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 7805, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 7842, kVisible, kRightX, kBottomRow, "Next");
}

void MultiPlayerSetGameType(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "MultiPlayerSetGameType");
    Title(menu, "The game");
    // The 0 leaves out the timing frame, so the timing buttons become 8124 and 8125.
    GameType(menu, 8121, 0);
    MultiLineUp(menu, 8105);
    NextMarker(menu, 8127);
    Button(menu, 8102, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8104, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 8103, 0, kRightX, kBottomRow, "Start");
}

void MultiPlayerStartGame(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "MultiPlayerStartGame");
    Title(menu, "Ready?");
    MultiLineUp(menu, 8005);
    NextMarker(menu, 8027);
    Panel(menu, 8021, 0, {200, 100, 440, 150});
    // Offsets count from easy upwards here too, against the order of the GameType buttons.
    const char* difficulties[] = {"Easy", "Average", "Hard"};
    for (int32_t d = 0; d < 3; ++d)
        Label(menu, 8023 + d, 0, {210, 116, 430, 134}, kBody, difficulties[d], kCentre);
    Button(menu, 8002, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8003, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 8004, kVisible, kRightX, kBottomRow, "Start");
}

void NetworkConnectionSelect(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "NetworkConnectionSelect");
    Title(menu, "Play together");
    // The ids do not follow the order on screen, so each is paired with its caption instead of
    // being counted from a first one.
    const struct {
        int32_t id;
        const char* caption;
    } buttons[] = {{8204, "Hot seat"}, {8201, "TCP/IP"}, {8202, "IPX"}, {8203, "Online"}};
    for (int32_t n = 0; n < 4; ++n)
        Button(menu, buttons[n].id, kVisible, kMiddleX, 130 + n * 44, buttons[n].caption);
    Button(menu, 8205, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8206, kVisible, kRightX, kBottomRow, "Main menu");
}

}  // namespace

namespace SampleSetupMenus {

// Gives 52, 200, 348 and 496 for characters 0 to 3. The last column's name box, 112 wide, ends at
// 608 and so stays inside the 640-pixel screen.
int32_t ColumnX(int32_t character)
{
    return 52 + character * 148;
}

void CharacterButtons(NSysScriptValue& menu, int32_t first, int32_t y)
{
    for (int32_t c = 0; c < kCharacters; ++c) {
        // The string must outlive the call that is given its c_str(), so it is a named local,
        // built anew for each character: number 2 gives "Gui\Portrait2_".
        const std::string pictures = "Gui\\Portrait" + std::to_string(c) + "_";
        Button(menu, first + c, kVisible, ColumnX(c), y, kNames[c], false, pictures.c_str());
    }
}

void TextBox(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect, int32_t maxChars)
{
    // The tab stop is added to whatever style the caller gives, but visibility is not: a box that
    // should show at once needs kVisible passed in.
    NSysScriptValue* edit = Control(menu, "Edit", id, kTabStop | style, rect);
    Entry(*edit, "Font")->SetString(kBody);
    Entry(*edit, "MaxChars")->SetInteger(maxChars);
    // The caret is white to stand out against the dark blue fill that EditBackground lays down.
    Integers(*Element(*edit, "CaretElement", "CaretSolidRectangle"), "FillColor", {255, 255, 255});
    EditBackground(*edit);
}

void NameBox(NSysScriptValue& menu, int32_t id, int32_t x, int32_t y)
{
    // The height of 20 is the one the margin in EditBackground is worked out for; a lower box
    // would leave the text less room.
    TextBox(menu, id, 0, {x, y, x + 112, y + 20}, kNameLength);
}

// The name boxes and their labels under the character buttons.
void NameBoxes(NSysScriptValue& menu, int32_t firstEdit, int32_t firstLabel, int32_t y)
{
    for (int32_t c = 0; c < kCharacters; ++c) {
        Label(menu, firstLabel + c, 0, {ColumnX(c), y, ColumnX(c) + 112, y + 18}, kSmall, "Your name:");
        // Starts 22 below the label's top, four pixels under its bottom edge: for y 170 the label
        // covers 170 to 188 and the box 192 to 212.
        NameBox(menu, firstEdit + c, ColumnX(c), y + 22);
    }
}

// A small tag in the character's colour with its face and name.
void Mark(NSysScriptValue& menu, int32_t id, int32_t character, int32_t x, int32_t y)
{
    // Built without the visible flag, as a line-up holds a mark for each possible character in
    // each place. The character must be 0 to 3, because it indexes the names directly.
    NSysScriptValue* mark = Control(menu, "Static", id, 0, {x, y, x + kMarkWidth, y + 20});
    Entry(*mark, "Font")->SetString(kSmall);
    Entry(*mark, "Text")->SetString(kNames[character]);
    Entry(*mark, "AlignmentX")->SetInteger(kCentre);
    const std::string picture = "Gui\\" + SampleUiArt::Mark(character);
    Entry(*Background(*mark, kAllStates, "Image"), "Filename")->SetString(picture.c_str());
}

// Builds the same eleven menus that kSections lists, in the same order. A new menu needs a
// builder, a call here and its name in that list.
void Add(NSysScriptValue& root)
{
    PickCharacter(root);
    PickComputerPlayers(root);
    SinglePlayerSetGameType(root);
    SinglePlayerStartGame(root);
    LocalOrRemote(root);
    MultiHowManyPlayers(root);
    MultiHumanSelect(root);
    MultiCompSelect(root);
    MultiPlayerSetGameType(root);
    MultiPlayerStartGame(root);
    NetworkConnectionSelect(root);
}

}  // namespace SampleSetupMenus
