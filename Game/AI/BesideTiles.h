#pragma once

#include <array>
#include <cstdint>

// The three tiles, in the order they are tried, where a character places
// itself beside another that faces one of the walking directions 1-8: two
// tiles to either side of the facing, then two tiles behind it. The dog
// takes them beside its owner, the villain beside the player it catches.
class BesideTiles {
public:
    struct Offset {
        int32_t dx;
        int32_t dy;
    };
    using Candidates = std::array<Offset, 3>;

    static bool HasFacing(int32_t facing) noexcept { return facing >= 1 && facing <= 8; }
    // The candidates for a facing in 1-8.
    static const Candidates& For(int32_t facing) noexcept { return kTable[static_cast<size_t>(facing - 1)]; }

private:
    static constexpr std::array<Candidates, 8> kTable{{
        {{{2, -2}, {-2, 2}, {2, 2}}},
        {{{-2, 0}, {2, 0}, {0, 2}}},
        {{{2, 2}, {-2, -2}, {-2, 2}}},
        {{{0, 2}, {0, -2}, {-2, 0}}},
        {{{-2, 2}, {2, -2}, {-2, -2}}},
        {{{-2, 0}, {2, 0}, {0, -2}}},
        {{{-2, -2}, {2, 2}, {2, -2}}},
        {{{0, -2}, {0, 2}, {2, 0}}},
    }};
};
