#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The park's interface art in UI/Gui, flat bevelled placeholder shapes
// written as native images and binary animations:
//   Panel.anm, Panel0-8.img   a nine-piece panel frame (16 x 16 interior,
//                             8 x 8 corners, 16 x 8 and 8 x 16 edges)
//   Button0-3.img             112 x 28 buttons: normal, hover, pressed, disabled
//   Portrait<c>_0-3.img      each character's button, its face at the left
//   Mark<c>.img               80 x 20 line-up marks: a face in the character's colour
//   Thumb.img                 a 12 x 20 slider thumb on magenta (the key colour)
//   Spinner.anm, Dot.img      a dot going round a circle, 8 frames at 10 a second
//   Clock.anm                 the dot round a minute, 60 frames the code picks
//   Progress.anm              the dot across, 21 frames the code picks
// Image names inside the animations are relative to the UI folder. The same
// files are packed into UI/Gui.a (animations) and UI/Gui.res (pictures), where
// the game's factory and resource manager find them.
class SampleUiArt {
public:
    static constexpr const char* kFolder = "UI/Gui";
    static constexpr uint32_t kKeyColor = 0xFF00FF;
    // The panel's and buttons' face, their lit top-left and shaded
    // bottom-right edges (engine colours, red low).
    static constexpr uint32_t kFace = 0x7A5C3C;
    static constexpr uint32_t kLight = 0xC8A880;
    static constexpr uint32_t kDark = 0x3A2818;
    // Tavo, Lirrel, Odrey, Brisco: red, blue, yellow, purple. Each wears its
    // colour everywhere, figure, faces, portraits and map markers alike, so
    // that a player knows their investigator on every screen.
    static constexpr uint32_t kCharacterColours[4] = {0x2828E0, 0xE05A28, 0x20D4F0, 0xC040A8};

    [[nodiscard]] static bool Write(const std::string& park);
    // The file names in the folder.
    static std::string PortraitButton(int32_t character, int32_t state);
    static std::string Mark(int32_t character);
    // Loads every picture, animation and font of the UI folder through the
    // park's factory and draws the animations and the panel once: one line
    // per problem.
    static std::vector<std::string> Check(const std::string& park);
};
