#pragma once

class World;

// A network game on this machine's own seat's turn: what a dialog decides
// here goes to the other machines as events, which they carry out.
bool IsOwnNetworkTurn(const World& world);
