#pragma once

#include <cstdint>

class NGuiWindow;

// Gives each client side of 0 the size asked for (other sides stay), through
// the window's own frame and SetWindowPos without a move or a change of
// order; nothing when both sides are set.
void NGuiFitClient(NGuiWindow& window, int32_t width, int32_t height);
