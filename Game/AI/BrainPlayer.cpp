/*
 * Answers route, clue and snack questions from a fixed hop table and the player's virtual getters,
 * and stores nothing of its own. The table gives one hop at a time, so a longer way comes from
 * asking again in each area reached: from 0 to 4 it gives 3, and from 3 it gives 4.
 */
#include "AI/BrainPlayer.h"

#include <algorithm>
#include <array>

#include "AI/AreaRoute.h"

namespace {

// kHop[from][to]: the neighbour of from on the way to to; the diagonal is
// never read. Area 3 reaches area 2 through area 0 (0 -> 1 -> 2).
constexpr std::array<std::array<int8_t, 9>, 9> kHop{{
    {0, 1, 1, 3, 3, 8, 3, 8, 8},
    {0, 1, 2, 4, 4, 4, 2, 4, 0},
    {1, 1, 2, 6, 1, 5, 6, 6, 5},
    {0, 0, 0, 3, 4, 4, 6, 6, 0},
    {1, 1, 1, 3, 4, 5, 3, 7, 7},
    {8, 2, 2, 4, 4, 5, 2, 8, 8},
    {3, 2, 2, 3, 3, 2, 6, 7, 7},
    {8, 4, 6, 4, 4, 4, 6, 7, 8},
    {0, 0, 5, 0, 5, 5, 7, 7, 8},
}};

constexpr std::array<const char*, 4> kNames{"Tavo", "Lirrel", "Odrey", "Brisco"};

}  // namespace

const char* BrainPlayer::PlayerName(int32_t slot) noexcept
{
    return slot >= 0 && slot < kSeats ? kNames[static_cast<size_t>(slot)] : "";
}

bool BrainPlayer::RouteNextHop(int32_t from, int32_t to, AreaRoute& route)
{
    // Tested before equality, so two equal ids outside the table also return true.
    if (!IsArea(from) || !IsArea(to))
        return true;
    if (from == to)
        return false;
    route.Add(kHop[static_cast<size_t>(from)][static_cast<size_t>(to)]);
    return true;
}

int32_t BrainPlayer::FirstSuspectWithThreeClues() const
{
    for (int32_t s = 0; s < kSuspects; ++s) {
        if (ClueCount(s) == 3)
            return s;
    }
    return kNoSuspect;
}

bool BrainPlayer::HasTwoClues(int32_t suspect) const
{
    return ClueCount(suspect) == 2;
}

int32_t BrainPlayer::PolicyClueCount() const
{
    int32_t largest = 0;
    for (int32_t s = 0; s < kSuspects; ++s) {
        // The first believed culprit decides at once, even if another suspect has more clues: one
        // clue on the culprit and three on another give 1.
        if (Belief(s) == kBeliefCulprit)
            return ClueCount(s);
        largest = std::max(largest, ClueCount(s));
    }
    return largest;
}

bool BrainPlayer::HasSnacksForTrap() const
{
    const int32_t c = PolicyClueCount();
    const int32_t snacks = Snacks();
    // One known clue asks for three snacks here, where BrainThink::SnackPolicy asks for four. A
    // count above 3 fails whatever the snacks.
    return (c <= 1 && snacks >= 3) || (c == 2 && snacks >= 2) || (c == 3 && snacks >= 1);
}
