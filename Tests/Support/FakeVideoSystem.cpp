/*
 * Records each call under the system's own name, so two systems can share one record, and manages
 * a single lazily made interface. The virtual hooks decide the answers.
 */
#include "Support/FakeVideoSystem.h"

#include "Support/FakeEngine.h"
#include "Support/FakeHandle.h"
#include "Sys/NSysException.h"

FakeVideoSystem::~FakeVideoSystem()
{
    FakeEngine::Record(std::string(m_name) + ".delete");
    delete m_interface;
}

bool FakeVideoSystem::Init()
{
    FakeEngine::Record(std::string(m_name) + ".Init");
    return InitSucceeds();
}

NSysObject* FakeVideoSystem::CreateInterface(PlatMainWindow* window)
{
    FakeEngine::Record(std::string(m_name) + ".CreateInterface " + FakeEngine::WindowText(window));
    if (MakesInterface() && !m_interface)
        m_interface = new FakeHandle;
    return MakesInterface() ? m_interface : nullptr;
}

void FakeVideoSystem::DestroyInterface(NSysObject* videoInterface)
{
    FakeEngine::Record(std::string(m_name) + ".DestroyInterface");
    // Thrown as a pointer, after the call is recorded; the interface survives and is left to the
    // destructor.
    if (FakeEngine::Behaviour().destroyInterfaceThrows)
        throw new NSysException;
    // Any other object is ignored.
    if (videoInterface == m_interface) {
        delete m_interface;
        m_interface = nullptr;
    }
}
