#pragma once

#include <string>
#include <vector>

// The layout of the menus whose controls lie close together, built from the
// park's "Menu.ini" as the GUI builds them: no control may cover another,
// except a frame round what lies wholly inside it. A covered label loses
// letters to whatever stands on it.
class SampleMenuLayout {
public:
    static constexpr const char* kSections[] = {"PickComputerPlayers", "SinglePlayerSetGameType"};

    // One line per section that does not build and per pair of controls
    // that overlap, hidden ones too: the menus show and hide them in play.
    static std::vector<std::string> Check(const std::string& park);
};
