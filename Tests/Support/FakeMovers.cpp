/*
 * Logs what the dog is told, keeping the last mover's pointer and the cleared flag for later
 * checks.
 */
#include "Support/FakeMovers.h"

void FakeDog::OnWalkPlanned(int32_t tileX, int32_t tileY, Mobile_AI* mover)
{
    calls.push_back("OnWalkPlanned " + std::to_string(tileX) + "," + std::to_string(tileY));
    lastMover = mover;
}

void FakeDog::ClearGoingToPoint()
{
    calls.push_back("ClearGoingToPoint");
    goingToPoint = false;
}
