#pragma once

#include <cstdint>

// Milliseconds since the engine clock started: on first use (static
// constructors read it), or again whenever the host timer source is replaced
// (a fake clock reads 0 here until it moves). Keeps counting across the 32-bit
// wrap of the host timer; any thread may call it. Most callers use the low 32
// bits and compare differences with unsigned arithmetic.
uint64_t NSysGetTime();
