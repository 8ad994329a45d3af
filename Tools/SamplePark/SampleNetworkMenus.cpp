/*
 * Builds the script sections for the network game's menus, from choosing to host or join up to the
 * lobby and the host's settings. Each function makes one section under the root and fills it with
 * a title, labels, text boxes and buttons at fixed pixel positions. Add calls them all. Controls
 * are told apart by their numeric ids, which follow on within a menu, so a changed id or count can
 * run into its neighbour. Labels and panels with id -1 are fixed decoration. Controls written with
 * 0 in place of kVisible start hidden.
 */
#include "SamplePark/SampleNetworkMenus.h"

#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleScript.h"
#include "SamplePark/SampleSetupMenus.h"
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
using SampleSetupMenus::TextBox;

constexpr int32_t kCharacters = 4;
// Room for a row of the body font in a list box (its glyphs' height, 18 to
// 21 pixels).
constexpr int32_t kListRowHeight = 21;

void HostOrJoin(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "HostOrJoin");
    Title(menu, "Network game");
    Button(menu, 8301, kVisible, kMiddleX, 150, "Host a game");
    Button(menu, 8302, kVisible, kMiddleX, 200, "Join a game");
    Button(menu, 8303, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8304, kVisible, kRightX, kBottomRow, "Main menu");
}

void HostNameGame(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "HostNameGame");
    Title(menu, "Host a game");
    Label(menu, -1, kVisible, {120, 96, 520, 114}, kBody, "Name of the game:", kCentre);
    TextBox(menu, 8354, kVisible, {200, 120, 440, 140}, 30);
    Label(menu, -1, kVisible, {120, 176, 520, 194}, kBody, "How many players?", kCentre);
    const char* counts[] = {"Two", "Three", "Four"};
    // Ids 8355 to 8357 stand for two, three and four players, at x 120, 264 and 408.
    for (int32_t n = 0; n < 3; ++n)
        Button(menu, 8355 + n, kVisible, 120 + n * 144, 204, counts[n]);
    Button(menu, 8351, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8352, kVisible, kMiddleX, kBottomRow, "Main menu");
    // Hidden in the template, unlike Back and Main menu, so it has to be shown before the player
    // can continue.
    Button(menu, 8353, 0, kRightX, kBottomRow, "Continue");
}

void JoinSelectGame(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "JoinSelectGame");
    Title(menu, "Join a game");
    Label(menu, -1, kVisible, {160, 84, 480, 102}, kBody, "Games on the network:");
    const int32_t listTop = 108;
    // Five rows of 21 pixels put the bottom at 108 + 105 = 213, above the name label at 230. A
    // sixth row would reach 234 and overlap it, so raising kListRows means moving the controls
    // below.
    NSysScriptValue* list = Control(menu, "ListBox", 8406, kVisible | kTabStop,
                                    {160, listTop, 480, listTop + SampleNetworkMenus::kListRows * kListRowHeight});
    Entry(*list, "Font")->SetString(kBody);
    Entry(*list, "HighlightFont")->SetString(kBodyHi);
    SolidBackground(*list, {32, 32, 96});
    Label(menu, -1, kVisible, {160, 230, 480, 248}, kBody, "Your name:");
    TextBox(menu, 8405, kVisible, {160, 252, 272, 272}, SampleSetupMenus::kNameLength);
    Button(menu, 8401, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8402, kVisible, kMiddleX, kBottomRow, "Main menu");
    Button(menu, 8403, 0, kRightX, kBottomRow, "Join");
}

void HostPlayerSelect(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "HostPlayerSelect");
    Title(menu, "Who are you?");
    // Starting at 8460 leaves four ids, one per character, before Back at 8464.
    CharacterButtons(menu, 8460, 120);
    // The two id runs start four apart, and the second ends just before the character buttons at
    // 8460.
    SampleSetupMenus::NameBoxes(menu, 8452, 8456, 170);
    Button(menu, 8464, kVisible, kLeftX, kBottomRow, "Back");
    Button(menu, 8465, kVisible, kMiddleX, kBottomRow, "Cancel");
    Button(menu, 8451, 0, kRightX, kBottomRow, "OK");
}

// Text only: with no button here, the player cannot leave this screen through a control of its
// own.
void TempHostWait(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "TempHostWait");
    Title(menu, "Waiting for players");
    Label(menu, -1, kVisible, {120, 200, 520, 218}, kBody, "The others are on their way.", kCentre);
}

void MultiLobby(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "MultiLobby");
    Title(menu, "The lobby");
    // This label and the next share one rectangle and both start hidden, because their texts are
    // alternatives. Showing both would draw one over the other.
    Label(menu, 8851, 0, {0, 62, 640, 80}, kBody, "Pick a character; the host starts the game.", kCentre);
    Label(menu, 8852, 0, {0, 62, 640, 80}, kBody, "Pick a character; continue when everyone is here.", kCentre);
    CharacterButtons(menu, 8854, 96);
    Panel(menu, -1, kVisible, {112, 200, 528, 318});
    // Three empty lines inside the panel, 22 pixels apart with tops at 212, 234 and 256. Their
    // ids, 8860 to 8862, come after the text box's 8859.
    for (int32_t line = 0; line < 3; ++line)
        Label(menu, 8860 + line, kVisible, {124, 212 + line * 22, 516, 230 + line * 22}, kSmall, "");
    Label(menu, -1, kVisible, {112, 326, 528, 344}, kSmall, "Type here and press Enter to chat:");
    TextBox(menu, 8859, kVisible, {112, 348, 528, 368}, SampleNetworkMenus::kChatLength);
    Button(menu, 8853, kVisible, kLeftX, kBottomRow, "Leave");
    Button(menu, 8858, 0, kRightX, kBottomRow, "Continue");
}

void HostSetComputerPlayers(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "HostSetComputerPlayers");
    Title(menu, "Computer players");
    Label(menu, -1, kVisible, {0, 62, 640, 80}, kBody, "Give the free characters a computer player", kCentre);
    CharacterButtons(menu, 8977, 90);
    const char* levels[] = {"Easy", "Medium", "Smart"};
    // Each character has a column with a block of four ids: the label, then its three levels.
    // Character 2 has label 8989 and buttons 8990 to 8992. All of them start hidden, so a column
    // can be shown for a free character alone.
    for (int32_t c = 0; c < kCharacters; ++c) {
        const int32_t x = ColumnX(c);
        const int32_t first = 8981 + 4 * c;
        Label(menu, first, 0, {x, 130, x + 112, 148}, kSmall, "Plays as:");
        // Rows at 152, 186 and 220; the level is the id's offset in the block less one, with Easy
        // first.
        for (int32_t level = 0; level < 3; ++level)
            Button(menu, first + 1 + level, 0, x, 152 + level * 34, levels[level], true);
    }
    Button(menu, 8976, kVisible, kRightX, kBottomRow, "Next");
}

void HostSetGameType(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "HostSetGameType");
    Title(menu, "The game");
    Label(menu, -1, kVisible, {120, 80, 520, 98}, kBody, "How hard?", kCentre);
    const char* difficulties[] = {"Hard", "Average", "Easy"};
    // Hardest first, the reverse of the computer players' levels: 8952 is Hard and 8954 is Easy.
    // Reordering the captions would change what each id means.
    for (int32_t d = 0; d < 3; ++d)
        Button(menu, 8952 + d, kVisible, 120 + d * 144, 104, difficulties[d]);
    Label(menu, -1, kVisible, {120, 160, 520, 178}, kBody, "Turns", kCentre);
    Button(menu, 8955, kVisible, 184, 184, "Untimed");
    Button(menu, 8956, kVisible, 344, 184, "Timed");
    Button(menu, 8951, 0, kRightX, kBottomRow, "Start");
}

}  // namespace

namespace SampleNetworkMenus {

// Adds the sections in the order of kSections. A new menu needs both a call here and its name in
// that list.
void Add(NSysScriptValue& root)
{
    HostOrJoin(root);
    HostNameGame(root);
    JoinSelectGame(root);
    HostPlayerSelect(root);
    TempHostWait(root);
    MultiLobby(root);
    HostSetComputerPlayers(root);
    HostSetGameType(root);
}

}  // namespace SampleNetworkMenus
