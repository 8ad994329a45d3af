#pragma once

#include <string>
#include <vector>

class NGuiDialog;

// "GuiSamples.ini" at the park's root: authored dialog templates in the
// conventions that "Menu.ini" follows. Picture and font names are relative
// to the UI folder, backslashes doubled; styles go by their #define names.
//
// "SampleButtons": a 440 x 320 panel at (100, 80) with a picture button
// (ID 1), an "OK" text button (ID 2), a toggle shown down (ID 3), and a
// transparent window showing the keyed slider thumb over the panel (ID 4).
class SampleGuiSamples {
public:
    static constexpr const char* kFile = "GuiSamples.ini";
    static constexpr const char* kButtons = "SampleButtons";
    // Where the children lie in the panel's client area.
    static constexpr int32_t kButtonX = 24, kButtonY = 24;
    static constexpr int32_t kTextButtonX = 24, kTextButtonY = 64;
    static constexpr int32_t kToggleX = 24, kToggleY = 104;
    static constexpr int32_t kThumbX = 200, kThumbY = 24;

    static std::string Text();
    // Reads the file back (no script error) and builds "SampleButtons" on a
    // 640 x 480 memory page through the park's factory and a window manager
    // of its own: one line per problem.
    static std::vector<std::string> Check(const std::string& park);
};
