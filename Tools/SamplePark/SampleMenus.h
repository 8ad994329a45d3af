#pragma once

#include <string>

// "Menu.ini" at the park's root: the menus' dialog templates, in the
// conventions of "GuiSamples.ini". It begins with "ThreeSecondScreen", the
// screen shown while the program closes: the interface pack's closing
// picture over the whole page with a line of text. The menus add their templates to the same file.
class SampleMenus {
public:
    static constexpr const char* kFile = "Menu.ini";
    static constexpr const char* kClosingScreen = "ThreeSecondScreen";

    static std::string Text();
};
