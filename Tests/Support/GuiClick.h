#pragma once

#include <cstdint>

class NGuiManager;

// A person's click at a screen point, queued in the window manager as the
// pointer's move, then the left button's press and release, for its next
// dispatch to send to the window under the point; true when all three were
// queued.
[[nodiscard]] bool PostClick(NGuiManager& manager, int32_t x, int32_t y);
