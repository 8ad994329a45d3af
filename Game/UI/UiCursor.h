#pragma once

#include <cstdint>

// The application's pointer, hidden while a game loads.
class UiCursor {
public:
    virtual ~UiCursor() = default;

    virtual void ShowCursor(bool on) = 0;
    // One of the program's cursor pictures by its index (0 the arrow).
    virtual void SetCursorImage(int32_t image) = 0;
};
