#include "Fuzz/FuzzGame.h"
#include "Rules/World.h"

// The end-of-turn synch stream of a network game, applied to a running game,
// which then plays on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HeadlessGame& game = FuzzGame();
    World& world = game.Machine().GetWorld();
    NSysMemFile& stream = world.SynchStream();
    stream.SetLength(0);
    stream.Write(data, uint32_t(size));
    (void)world.MultiplayerLoad();
    FuzzGameFrames(game);
    return 0;
}
