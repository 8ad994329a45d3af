/*
 * Keeps the adapters and owns the interfaces made through a video back end, whose subclass
 * registers both with AddAdapter and AddInterface. The base class creates no interface itself.
 */
#include "Gfx/NGfxSystem.h"

#include <algorithm>

NGfxSystem::NGfxSystem() = default;

NGfxSystem::~NGfxSystem()
{
    std::vector<NGfxInterface*> interfaces;
    // The list is emptied before the deletions, so an interface that calls DestroyInterface while
    // dying is not found and not deleted twice.
    interfaces.swap(m_interfaces);
    for (NGfxInterface* videoInterface : interfaces)
        delete videoInterface;
}

NGfxInterface* NGfxSystem::CreateInterface(PlatMainWindow*)
{
    return nullptr;
}

void NGfxSystem::DestroyInterface(NSysObject* videoInterface)
{
    auto found = std::find(m_interfaces.begin(), m_interfaces.end(), videoInterface);
    if (found == m_interfaces.end())
        return;
    m_interfaces.erase(found);
    delete videoInterface;
}

NGfxDriver* NGfxSystem::GetDefaultDriver() const noexcept
{
    if (m_adapters.empty() || m_adapters.front()->GetDriverCount() == 0)
        return nullptr;
    return m_adapters.front()->GetDriver(0);
}

NGfxDriverList* NGfxSystem::AddAdapter(std::unique_ptr<NGfxDriverList> adapter)
{
    m_adapters.push_back(std::move(adapter));
    return m_adapters.back().get();
}

NGfxInterface* NGfxSystem::AddInterface(NGfxInterface* videoInterface)
{
    m_interfaces.push_back(videoInterface);
    return videoInterface;
}
