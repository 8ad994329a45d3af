#pragma once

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

    // Adds every section to the document's root table.
    static void Add(NSysScriptValue& root);
    // One line per section that is missing, not a table, or shows itself.
    static std::vector<std::string> Check(const NSysScriptValue& root);
};
