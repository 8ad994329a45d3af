#pragma once

#include <cstdint>

struct PlatCrashLocation;

// A copy of the loaded modules and their segments, taken outside any signal
// handler so that a handler can name the module of an address without
// calling the dynamic loader. Refresh after loading a library.
class PlatModuleSnapshot {
public:
    // Not async-signal-safe; callers serialise on an internal lock.
    static void Refresh();

    // Async-signal-safe: fills module, section and offset of
    // location.address from the last snapshot. False (fields untouched) when
    // no snapshot segment holds the address.
    static bool Find(uint64_t address, PlatCrashLocation& location) noexcept;
};
