#pragma once

class ProgramDriver;

// A single-player game, Standard and untimed, of the human Tavo named "Ann"
// against one easy computer (Lirrel), set up from the main menu by clicks;
// returns once the game's World exists. With "-skipleadin" no opening film
// stands between. Fails the test on the way when a step does not lead on.
void StartQuickGame(ProgramDriver& program);
