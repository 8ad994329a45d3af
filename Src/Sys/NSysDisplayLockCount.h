#pragma once

#include <cstdint>

// How many display-surface locks are held across the process. While any is
// held the console takes no log text: a surface lock may be held by a thread
// that the console would otherwise wait for. The display back end raises it on
// each first surface lock and lowers it on the matching unlock.
class NSysDisplayLockCount {
public:
    static void Raise() noexcept;
    static void Lower() noexcept;
    static int32_t Read() noexcept;
};
