#pragma once

#include <memory>

#include "Support/HeadlessGame.h"

// One machine on the sample park for a whole fuzzing run (the park is written
// once), in a game of smart players; a game that has ended (or whose load
// failed) is started again.
inline HeadlessGame& FuzzGame()
{
    static HeadlessGame* const game = new HeadlessGame;
    if (!game->Machine().Playing())
        game->Start(GameSpec::AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 7));
    return *game;
}

// A few frames of the game after the input took effect, for what it set up to
// show (a character far off the map is drawn, moved and found).
inline void FuzzGameFrames(HeadlessGame& game)
{
    for (int frame = 0; frame < 20 && game.Frame(); ++frame) {
    }
}
