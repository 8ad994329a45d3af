#pragma once

#include <cstdint>

// The keyboard scan code (set-1 make code; keys with the E0 prefix as
// 0x80 | code) of an SDL scancode; 0 for keys that have none.
uint8_t PlatScanCodeFromSdl(int32_t sdlScancode) noexcept;
