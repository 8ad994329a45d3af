/*
 * Names key codes as uintptr_t, the type of wParam in NGuiManager's SendMessage, so the two
 * compare without a cast.
 */
#pragma once

#include <cstdint>

// The keyboard scan codes that the controls' key messages carry.
namespace NGuiScanCode {
constexpr uintptr_t kBackspace = 14;
constexpr uintptr_t kEnter = 28;
constexpr uintptr_t kLeftAlt = 56;
constexpr uintptr_t kSpace = 57;
constexpr uintptr_t kPad7 = 71;
constexpr uintptr_t kPad8 = 72;
constexpr uintptr_t kPad9 = 73;
constexpr uintptr_t kPad4 = 75;
constexpr uintptr_t kPad5 = 76;
constexpr uintptr_t kPad6 = 77;
constexpr uintptr_t kPad1 = 79;
constexpr uintptr_t kPad2 = 80;
constexpr uintptr_t kPad3 = 81;
constexpr uintptr_t kPad0 = 82;
// From here on, each code except kDelete is a code named above plus 128: kHome is kPad7, 71 + 128
// = 199. Handling both keys takes both constants.
constexpr uintptr_t kRightAlt = 184;
constexpr uintptr_t kHome = 199;
constexpr uintptr_t kUp = 200;
constexpr uintptr_t kPageUp = 201;
constexpr uintptr_t kLeft = 203;
constexpr uintptr_t kRight = 205;
constexpr uintptr_t kEnd = 207;
constexpr uintptr_t kDown = 208;
constexpr uintptr_t kPageDown = 209;
constexpr uintptr_t kDelete = 211;
}  // namespace NGuiScanCode
