#pragma once

#include <span>
#include <string>
#include <vector>

// "Menu.ini" at the park's root: the templates of the front end's menus and
// of "ThreeSecondScreen", the screen shown while the program closes, written
// as a script tree. Every menu is a 640 x 480 section without WS_VISIBLE in
// its own attributes, since only the menu manager's switch shows a menu:
// text buttons over the park's button pictures, panels from "Panel.anm",
// sliders running 0-127, and the rules and credits texts of this game.
class SampleMenus {
public:
    static constexpr const char* kFile = "Menu.ini";
    static constexpr const char* kClosingScreen = "ThreeSecondScreen";
    // The menus' sections.
    static constexpr const char* kSections[] = {
        "MainMenu", "OptionsMenu", "RulesSelectionMenu", "TextViewMenu", "AboutMenu", "BlankScreen", "LoadMenu"};
    static constexpr int32_t kSliderMax = 127;

    // A rules page: its button's caption, its heading and its text. The
    // in-game rules show the same pages.
    struct RulesPage {
        const char* caption;
        const char* heading;
        const char* text;
    };
    static std::span<const RulesPage> RulesPages();

    static std::string Text();
    // Reads the file back: one line per section that is missing or not a
    // table, or that carries WS_VISIBLE in its own attributes.
    static std::vector<std::string> Check(const std::string& park);
};
