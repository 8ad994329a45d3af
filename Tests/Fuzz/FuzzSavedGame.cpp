#include <string_view>

#include "Fuzz/FuzzGame.h"

// A saved game (".ssg") loaded through the load menu's path into the running
// game, which then plays on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HeadlessGame& game = FuzzGame();
    constexpr int32_t kSlot = 5;
    game.Park().Folder().WriteFile("SaveGames/Game5.ssg", std::string_view(reinterpret_cast<const char*>(data), size));
    if (game.Load(kSlot))
        FuzzGameFrames(game);
    return 0;
}
