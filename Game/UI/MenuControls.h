#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

class NGuiWindow;

// The steps the setup menus take on their controls again and again. Controls
// are found by id inside one menu; a missing one is logged by the lookup and
// the step skipped, as is a null control.
namespace MenuControls {

// The looks a button can be forced into.
constexpr int32_t kNormalLook = 0;
constexpr int32_t kHighlightedLook = 1;
constexpr int32_t kPressedLook = 2;

void Show(const NGuiWindow* menu, int32_t id, bool show);
// Every id of first-last.
void ShowRange(const NGuiWindow* menu, int32_t first, int32_t last, bool show);
void Show(NGuiWindow* control, bool show);
bool IsShown(const NGuiWindow* menu, int32_t id);
void Enable(const NGuiWindow* menu, int32_t id, bool enable);
void Enable(NGuiWindow* control, bool enable);
// Forces the look and repaints; a button's own hover and press logic would
// otherwise take it back on the next mouse move.
void SetLook(NGuiWindow* control, int32_t look);
// The keyboard focus with the caret at the end of the text: a left press at
// the box's bottom-right corner, below and right of every character.
void PressAtEnd(NGuiWindow* edit);
// The text of an edit box; empty for anything else.
NSysString EditText(const NGuiWindow* edit);
// Puts the control of the menu on the other window's screen rectangle.
void PlaceOn(const NGuiWindow* menu, int32_t id, const NGuiWindow* other);
// Moves the control (parent's client coordinates), keeping its size.
void MoveTo(NGuiWindow* control, int32_t x, int32_t y);

}  // namespace MenuControls
