#include <string>

#include "Fuzz/FuzzInput.h"
#include "Shell/LightGrid.h"
#include "Shell/ShadeMapManager.h"

// A shade map, 8-bit light values in a bitmap, loaded by the manager and laid
// into the light grid for a playfield as tall as the screen.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string suffix = std::string("-") + ShadeMapManager::kFiles[ShadeMapManager::mapNormal];
    const std::string path = FuzzFileOnDisk(data, size, suffix.c_str());
    if (path.empty())
        return 0;
    // The manager reads its maps as folder + name: the file's own prefix serves as the folder.
    const ShadeMapManager manager(NSysString(path.substr(0, path.size() - suffix.size() + 1).c_str()));
    const PlatRect playfield{0, 0, kLightDisplayWidth, kLightDisplayHeight};
    manager.BuildLightGrid(0, &playfield);
    return 0;
}
