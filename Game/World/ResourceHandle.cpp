/*
 * Holds at most one reference to a resource that the subclass's Read supplies, taken on the first
 * Load and given up by Unload or the destructor.
 */
#include "World/ResourceHandle.h"

#include <utility>

#include "World/ResourceManager.h"

ResourceHandle::ResourceHandle(ResourceManager& manager, const char* name, int32_t group)
    : m_manager(manager), m_name(name), m_group(group)
{
}

ResourceHandle::~ResourceHandle()
{
    if (m_loaded)
        m_loaded->Release();
}

NSysObject* ResourceHandle::Load()
{
    if (m_loaded)
        return m_loaded;
    int32_t size = 0;
    NSysObject* resource = Read(size);
    if (!resource)
        return nullptr;
    resource->AddRef();
    m_loaded = resource;
    m_size = size;
    m_manager.AddToGroup(m_group, size);
    return m_loaded;
}

void ResourceHandle::Unload()
{
    // The member is null before Release runs, so the handle already counts as unloaded by then.
    if (NSysObject* resource = std::exchange(m_loaded, nullptr))
        resource->Release();
}

NSysObject* ResourceHandle::ReleaseResource() noexcept
{
    return std::exchange(m_loaded, nullptr);
}
