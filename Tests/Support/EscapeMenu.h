#pragma once

#include <cstdint>

#include <gtest/gtest.h>

class ProgramDriver;

// The in-game escape menu as a person uses it.
namespace EscapeMenu {

// The escape key until the menu shows (it opens only while the own turn
// waits for an action, and a network game's only on the own turn), within
// passes; then the button and its confirmation.
::testing::AssertionResult Leave(ProgramDriver& program, int32_t button, int32_t passes);

}  // namespace EscapeMenu
