#include <vector>

#include "Fuzz/FuzzGame.h"
#include "Rules/World.h"

// The host's check of a received end-of-turn synch stream, beside the load
// that applies it: a stream the check passes is relayed, so it must apply on
// every machine, or the game splits where the check meant to keep it whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HeadlessGame& game = FuzzGame();
    World& world = game.Machine().GetWorld();
    const bool passes = world.SynchStreamParses(std::vector<uint8_t>(data, data + size));
    NSysMemFile& stream = world.SynchStream();
    stream.SetLength(0);
    stream.Write(data, uint32_t(size));
    if (!world.MultiplayerLoad() && passes)
        __builtin_trap();
    FuzzGameFrames(game);
    return 0;
}
