#pragma once

class Suspect_AI;
class World;

// Charges the turn for a question to a suspect. In a network game the machine
// that holds the turn also sends the pick, so the others repeat it (and its
// payment) from the event; `topic` names what was asked for in the log.
void PaySuspectPick(World& world, const Suspect_AI* suspect, const char* topic);
