/*
 * Stores a character's motion state and facing and turns the pair into one animation id. The
 * setters store first and then replay with 0, which PlayMotion and PlayFacing read as the stored
 * value, and both end in PlayAnimation. FaceTowards works out a facing from two positions and goes
 * through SetFacing.
 */
#include "AI/Base_AI.h"

#include <array>

namespace {

// The first animation id of each motion state; the facing adds 0-7.
constexpr std::array<int32_t, Base_AI::motionLast + 1> kAnimationBase{0, 1, 49, 57, 110, 118, 126, 81};

int64_t Abs(int64_t value) noexcept
{
    return value < 0 ? -value : value;
}

}  // namespace

void Base_AI::SetMotionState(int32_t state, bool replay)
{
    m_motionState = state;
    if (replay)
        PlayMotion(0);
}

void Base_AI::SetFacing(int32_t facing, bool replay)
{
    m_facing = facing;
    if (replay)
        PlayFacing(0);
}

bool Base_AI::PlayMotion(int32_t state)
{
    return PlayAnimation(state != 0 ? state : m_motionState, m_facing);
}

bool Base_AI::PlayFacing(int32_t facing)
{
    return PlayAnimation(m_motionState, facing != 0 ? facing : m_facing);
}

bool Base_AI::PlayAnimation(int32_t state, int32_t facing)
{
    // The state indexes the table, so it is checked first. Walking (2) in facing 3 gives 49 + 3 -
    // 1 = 51.
    if (state < motionNone || state > motionLast)
        return false;
    // Conversion wraps: an absurd facing picks an id the type does not have.
    StartAnimation(static_cast<int32_t>(int64_t{kAnimationBase[state]} + facing - 1));
    return true;
}

void Base_AI::FaceTowards(const IsoObject& other)
{
    // Widened to 64 bits so that the difference of two far coordinates cannot overflow.
    const int64_t dx = int64_t{other.GetX()} - GetX();
    const int64_t dy = int64_t{other.GetY()} - GetY();
    int32_t facing;
    // The straight facings are tested before the diagonals: an offset of (2, 2) gives 5, (10, -10)
    // gives 2, and (1, 1) keeps the old facing.
    if (Abs(dx) <= 2 && dy >= 2)
        facing = 5;
    else if (Abs(dx) <= 2 && dy <= -2)
        facing = 1;
    else if (Abs(dy) <= 2 && dx >= 2)
        facing = 3;
    else if (Abs(dy) <= 2 && dx <= -2)
        facing = 7;
    else if (Abs(dx) > 2 && Abs(dy) > 2)
        facing = dx > 0 ? (dy < 0 ? 2 : 4) : (dy > 0 ? 6 : 8);
    else
        return;
    SetFacing(facing, true);
}
