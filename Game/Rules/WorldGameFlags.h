#pragma once

// What holds the game's input and frame loop: an open dialog, a dialog up on
// the machine that acts for the current player, a lock on moving, the end.
struct WorldGameFlags {
    bool gameOver = false;
    bool dialogOpen = false;
    bool mpWindowOpen = false;
    bool moveLock = false;
};
