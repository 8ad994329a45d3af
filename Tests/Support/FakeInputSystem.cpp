/*
 * Hands out at most one mouse and one keyboard, each made on the first request that FakeEngine's
 * behaviour allows, and logs the requests even when no device results. This object owns both
 * devices.
 */
#include "Support/FakeInputSystem.h"

#include "Support/FakeEngine.h"
#include "Support/FakeHandle.h"
#include "Support/FakeThreadedMouse.h"
#include "Sys/NSysInputDeviceSeam.h"

FakeInputSystem::~FakeInputSystem()
{
    FakeEngine::Record("input.delete");
    delete m_mouse;
    delete m_keyboard;
}

bool FakeInputSystem::Init()
{
    FakeEngine::Record("input.Init");
    return true;
}

NSysObject* FakeInputSystem::CreateMouse(PlatMainWindow* window)
{
    FakeEngine::Record("input.CreateMouse " + FakeEngine::WindowText(window));
    const FakeEngineBehaviour& behaviour = FakeEngine::Behaviour();
    // A mouse already made is returned again, even if the behaviour has since turned mice off.
    if (behaviour.mouse && !m_mouse)
        m_mouse = behaviour.threadedMouse ? static_cast<NSysObject*>(new FakeThreadedMouse) : new FakeHandle;
    return m_mouse;
}

NSysObject* FakeInputSystem::CreateKeyboard(PlatMainWindow* window)
{
    FakeEngine::Record("input.CreateKeyboard " + FakeEngine::WindowText(window));
    if (FakeEngine::Behaviour().keyboard && !m_keyboard)
        m_keyboard = new FakeHandle;
    return m_keyboard;
}

int32_t FakeInputSystem::DeviceCount()
{
    return (m_mouse ? 1 : 0) + (m_keyboard ? 1 : 0);
}

NSysInputDeviceSeam* FakeInputSystem::DeviceAt(int32_t index)
{
    NSysObject* devices[] = {m_mouse, m_keyboard};
    int32_t seen = 0;
    // seen counts only existing devices: with no mouse, index 0 is the keyboard. A plain
    // FakeHandle lacks the device seam, so the cast gives null although DeviceCount counts it.
    for (NSysObject* device : devices)
        if (device && seen++ == index)
            return dynamic_cast<NSysInputDeviceSeam*>(device);
    return nullptr;
}
