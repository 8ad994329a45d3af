#pragma once

#include <cstdint>

// The presentation generator: voices, idle animations and other choices that
// only change what a player sees or hears. It never touches the shared game
// generator, so presentation may draw as often as it likes without putting
// networked machines out of step. Draws are 0 to 32767, as the C runtime's
// rand() gave them.
int32_t NSysRand();

// Restarts the built-in sequence from seed.
void NSysSeedRand(uint32_t seed);

// A replacement for the built-in sequence (tests make draws predictable).
using NSysRandSource = int32_t (*)();

// Installs a source, or the built-in sequence for null; returns the previous
// one (null for the built-in sequence).
NSysRandSource NSysSetRandSource(NSysRandSource source);
