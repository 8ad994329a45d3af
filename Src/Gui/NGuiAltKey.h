#pragma once

// Whether an Alt key is down at this moment, for the keypad character codes
// of the edit control. The default reads the input feed's key table; tests
// replace it.
using NGuiAltKeyQuery = bool (*)();

// Null puts the default back.
void NGuiSetAltKeyQuery(NGuiAltKeyQuery query) noexcept;
bool NGuiIsAltKeyDown();
