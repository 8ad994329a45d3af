/*
 * Imitates a threaded mouse without starting a thread: commands are recorded in FakeEngine, while
 * the queries IsAcquired, GetPosition and GetClipRect are not.
 */
#include "Support/FakeThreadedMouse.h"

#include <string>

#include "Support/FakeEngine.h"

bool FakeThreadedMouse::StartThread(Callback callback)
{
    FakeEngine::Record("mouse.StartThread");
    // The callback runs on the caller's thread before StartThread returns, so the caller must
    // already be ready for it.
    callback();
    return true;
}

void FakeThreadedMouse::StopThread()
{
    FakeEngine::Record("mouse.StopThread");
}

bool FakeThreadedMouse::ReadBuffered()
{
    FakeEngine::Record("mouse.ReadBuffered");
    return false;
}

bool FakeThreadedMouse::IsAcquired()
{
    return m_acquired;
}

bool FakeThreadedMouse::Acquire()
{
    FakeEngine::Record("mouse.Acquire");
    m_acquired = true;
    return true;
}

bool FakeThreadedMouse::Unacquire()
{
    FakeEngine::Record("mouse.Unacquire");
    m_acquired = false;
    return true;
}

void FakeThreadedMouse::GetPosition(int32_t& x, int32_t& y)
{
    // The position is the clip rectangle's top left corner, so it moves with SetClipRect and
    // starts at 0,0.
    x = m_clip.left;
    y = m_clip.top;
}

PlatRect FakeThreadedMouse::GetClipRect()
{
    return m_clip;
}

bool FakeThreadedMouse::SetClipRect(const PlatRect& rect)
{
    FakeEngine::Record("mouse.SetClipRect");
    m_clip = rect;
    return true;
}

void FakeThreadedMouse::SetExclusive(bool exclusive)
{
    FakeEngine::Record(std::string("mouse.SetExclusive ") + (exclusive ? "1" : "0"));
}
