#pragma once

#include <cstdint>

// The on-screen message line over the playfield.
class UiMessages {
public:
    virtual ~UiMessages() = default;

    virtual void ShowMessage(const char* text, uint32_t milliseconds) = 0;
};
