#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class NSysScriptValue;

// The in-game sections of "Menu.ini": the bottom bar, the chat box and the
// system dialogs (escape menu, exit confirmation, options, saving, rules,
// the movie background, the loading pictures, the lost-turn notice, the
// winner and the park map). Pictures are flat coloured boxes with a short
// label; no section carries WS_VISIBLE in its own attributes, since the
// interface shows each one itself.
class SampleGameDialogs {
public:
    static constexpr const char* kSections[] = {"BottomBar",     "ChatArea",       "EscapeDlg",         "ReallyExitDlg",
                                                "OptionsDialog", "SaveGameDlg",    "RulesSelectionDlg", "TextViewDlg",
                                                "AVIBackground", "MiniLoadScreen", "LostTurnDlg",       "WhoWonDlg",
                                                "MapDlg"};

    // A hint picture of the bottom bar: the game picks it by what happened
    // (or what lies under the pointer), so its text must name that. Each of
    // the words must appear in the text, in any case.
    struct Hint {
        int32_t id;
        const char* text;
        std::array<const char*, 2> words;
    };
    static constexpr Hint kHints[] = {
        {3026, "A clue!", {"clue"}},                            // a clue found
        {3027, "You take a trap part", {"trap part"}},          // a trap part taken
        {3028, "A snack!", {"snack"}},                          // a snack found
        {3029, "Nothing happens", {"nothing"}},                 // a neutral event
        {3030, "The villain is out", {"villain"}},              // the villain appears
        {3031, "Oops! Your turn ends", {"turn ends"}},          // a bad event
        {3032, "A red herring", {"red herring"}},               // a red herring found
        {3033, "A snack stops the wheel", {"snack", "wheel"}},  // a snack spent on the wheel of chaos
        {3034, "Spin the wheels", {"spin"}},                    // the four game buttons
        {3035, "Set a trap", {"trap"}},                         //
        {3036, "Ask the suspects", {"suspect"}},                //
        {3037, "Look at the map", {"map"}},                     //
        {3038, "A rare trap part", {"rare", "trap part"}},      // pointing at a rare trap part
        {3039, "A trap part", {"trap part"}},                   // pointing at another trap part
    };

    // Adds every section to the document's root table.
    static void Add(NSysScriptValue& root);
    // One line per section that is missing, not a table, or shows itself,
    // per hint whose text does not name its hint, and per animated control
    // of the bar that the GUI would not draw over the bar's own picture.
    static std::vector<std::string> Check(const NSysScriptValue& root);
};
