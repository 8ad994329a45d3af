#pragma once

#include <cstdint>

#include "Gui/NGuiWindow.h"

// A book in the clue book: while the left button holds it down its
// suspect's clues show (all six suspects' for the book of all), and they
// hide again when the button is let go, wherever the pointer is by then.
class BookButton : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(BookButton, NGuiWindow);

    // The type name that templates use.
    static constexpr const char* kTypeName = "BookBtn";

    void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uintptr_t keys, int32_t x, int32_t y) override;
};
