#pragma once

#include <string>
#include <vector>

// The pictures, animations and fonts that "Menu.ini" names, looked up in the
// park's UI folder as the game's factory finds them: a picture or animation
// with a folder is an entry of that folder's pack, anything else a file.
namespace SampleMenuArt {

// One line per name that the park does not hold ("Menu.ini names
// Gui\Button0.img, which the park lacks").
std::vector<std::string> Check(const std::string& park);

}  // namespace SampleMenuArt
