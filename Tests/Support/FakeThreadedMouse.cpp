#include "Support/FakeThreadedMouse.h"

#include "Support/FakeEngine.h"

bool FakeThreadedMouse::StartThread(Callback callback)
{
    FakeEngine::Record("mouse.StartThread");
    callback();
    return true;
}

void FakeThreadedMouse::ReadBuffered()
{
    FakeEngine::Record("mouse.ReadBuffered");
}
