/*
 * Records its calls in FakeEngine and hands out one sound interface, made on first request and
 * owned here.
 */
#include "Support/FakeSoundSystem.h"

#include "Support/FakeEngine.h"
#include "Support/FakeSoundInterface.h"

FakeSoundSystem::~FakeSoundSystem()
{
    FakeEngine::Record("sound.delete");
    delete m_interface;
}

bool FakeSoundSystem::Init()
{
    FakeEngine::Record("sound.Init");
    return true;
}

NSysObject* FakeSoundSystem::CreateInterface(PlatMainWindow* window)
{
    FakeEngine::Record("sound.CreateInterface " + FakeEngine::WindowText(window));
    if (!FakeEngine::Behaviour().soundInterface)
        return nullptr;
    // Later calls return the same object, so the destructor has just one to delete.
    if (!m_interface)
        m_interface = new FakeSoundInterface;
    return m_interface;
}
