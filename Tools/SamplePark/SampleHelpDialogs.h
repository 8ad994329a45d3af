#pragma once

class NSysScriptValue;

// The help and chase sections of "Menu.ini": Mopsa's help with its 26
// pages, the three frames of its layouts, its buttons and the hints-off
// switch; Mopsa's offer to chase the villain; and the chase's five stage
// texts with their continue button. None shows itself.
class SampleHelpDialogs {
public:
    static constexpr const char* kSections[] = {"MopsaDlg", "MopsaChaseDlg", "ChaseTextDlg"};

    static void Add(NSysScriptValue& root);
};
