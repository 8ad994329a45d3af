#pragma once

// The application's pointer, hidden while a game loads.
class UiCursor {
public:
    virtual ~UiCursor() = default;

    virtual void ShowCursor(bool on) = 0;
};
