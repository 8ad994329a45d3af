/*
 * Keeps a sound system's list of interfaces: adding one tells it its system, and the destructor
 * deletes those left.
 */
#include "Snd/NSndSystem.h"

#include "Snd/NSndInterface.h"

NSndSystem::~NSndSystem()
{
    DeleteInterfaces();
}

bool NSndSystem::DestroyInterface(NSndInterface* soundInterface)
{
    if (!soundInterface)
        return true;
    if (auto pos = m_interfaces.Find(soundInterface))
        m_interfaces.RemoveAt(pos);
    delete soundInterface;
    return true;
}

void NSndSystem::AddInterface(NSndInterface* soundInterface)
{
    soundInterface->SetSystem(this);
    m_interfaces.AddTail(soundInterface);
}

void NSndSystem::DeleteInterfaces()
{
    // Each interface leaves the list before its destructor runs.
    while (!m_interfaces.IsEmpty())
        delete m_interfaces.RemoveHead();
}
