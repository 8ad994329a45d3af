#pragma once

#include <string>
#include <vector>

class NSysScriptValue;

// The wheels' sections of "Menu.ini": the wheel question, the chaos spin
// assignment and one spin section per segment of each wheel
// ("SpinFunWheelDlg1" to "12", "SpinChaosWheelDlg1" to "12"), whose wheel
// is the spin that stops on that segment and whose captions name its
// outcome in points and in time. No section shows itself.
class SampleWheelDialogs {
public:
    static void Add(NSysScriptValue& root);
    // The sections' names.
    static std::vector<std::string> Sections();
    // One line per section that is missing, not a table, or shows itself.
    static std::vector<std::string> Check(const NSysScriptValue& root);
};
