/*
 * Turns the orders of a walk into text lines in a log it only refers to, so that log must outlive
 * it. SetMotionState, SetExitArea and SetCameByManhole also keep the value in a member, while the
 * move and manhole targets leave only their line.
 */
#include "Support/FakePlayerWalk.h"

namespace {

std::string At(const char* name, int32_t x, int32_t y)
{
    return std::string(name) + " " + std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

bool FakePlayerWalk::WalkTo(int32_t x, int32_t y)
{
    // A refused walk leaves no line in the log.
    if (pathFound)
        m_calls.push_back(At("WalkTo", x, y));
    return pathFound;
}

void FakePlayerWalk::SetMotionState(int32_t state, bool restart)
{
    motionState = state;
    m_calls.push_back("SetMotionState " + std::to_string(state) + " " + std::to_string(restart));
}

void FakePlayerWalk::SendMoveTo(int32_t x, int32_t y)
{
    m_calls.push_back(At("SendMoveTo", x, y));
}

bool FakePlayerWalk::FollowWalk(int32_t x, int32_t y, int32_t endX, int32_t endY)
{
    // At adds the space after its name, so passing " to" joins both points as "FollowWalk 10,20 to
    // 16,16".
    if (pathFound)
        m_calls.push_back(At("FollowWalk", x, y) + At(" to", endX, endY));
    return pathFound;
}

void FakePlayerWalk::SetExitArea(int32_t area)
{
    exitArea = area;
    m_calls.push_back("SetExitArea " + std::to_string(area));
}

void FakePlayerWalk::SetGoingToManhole(int32_t x, int32_t y)
{
    m_calls.push_back(At("SetGoingToManhole", x, y));
}

void FakePlayerWalk::SetCameByManhole(bool came)
{
    cameByManhole = came;
    m_calls.push_back("SetCameByManhole " + std::to_string(came ? 1 : 0));
}
