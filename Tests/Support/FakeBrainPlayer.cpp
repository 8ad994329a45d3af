/*
 * Holds the range-checked lookups and the recording calls of the fake player; an index out of
 * range gets a neutral answer instead of a read outside the arrays.
 */
#include "Support/FakeBrainPlayer.h"

namespace {

bool IsSuspect(int32_t suspect)
{
    return suspect >= 0 && suspect < kSuspects;
}

}  // namespace

int32_t FakeBrainPlayer::ClueCount(int32_t suspect) const
{
    return IsSuspect(suspect) ? clues[static_cast<size_t>(suspect)] : 0;
}

int32_t FakeBrainPlayer::Belief(int32_t suspect) const
{
    return IsSuspect(suspect) ? beliefs[static_cast<size_t>(suspect)] : kBeliefUnknown;
}

RufkinObject* FakeBrainPlayer::NearestSeededObject(int32_t& index) const
{
    index = nearest ? 0 : -1;
    return nearest;
}

int32_t FakeBrainPlayer::DistanceTo(const RufkinObject& object) const
{
    const auto found = distances.find(&object);
    return found == distances.end() ? 1000 : found->second;
}

bool FakeBrainPlayer::TryPick(RufkinObject* object)
{
    // An accepted object blocks further picks, even of itself, until ClearPendingPick; refused
    // ones are not added to picks.
    if (pendingPick || !pickAccepted)
        return false;
    pendingPick = object;
    picks.push_back(object);
    return true;
}

bool FakeBrainPlayer::SeatHoldsPlayer(int32_t seat) const
{
    return seat >= 0 && seat < kSeats && seats[static_cast<size_t>(seat)];
}

bool FakeBrainPlayer::PushGoal(int32_t code)
{
    // The eleventh goal is refused and left out of the record.
    if (goals.size() >= 10)
        return false;
    goals.push_back(code);
    return true;
}
