#pragma once

class GameInstance;

// Writes the set-up of a new single-player game to the log: mode, variant,
// difficulty and every seat that plays with its kind. A value the names do
// not cover is logged as an empty name.
void LogGameSetup(const GameInstance& setup);

// The same block for a network game, its type "Network MultiPlayer".
void LogNetworkGameSetup(const GameInstance& setup);
