#pragma once

#include <string>
#include <vector>

class NSysScriptValue;

// The texts of our own that "Menu.ini" carries: the rules pages, the credits
// and their tabs, the six biographies, the help pages, the chase stages, the
// captions and the 24 wheel results. Each must be there and say something.
namespace SampleTexts {

// One line per text that is missing or empty ("the section S has no text in
// control N"); a missing section or control is the other checks' to report.
std::vector<std::string> Check(const NSysScriptValue& root);

}  // namespace SampleTexts
