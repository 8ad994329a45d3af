#pragma once

#include <cstdint>

#include "Sys/NSysObject.h"
#include "Sys/NSysString.h"

class ResourceManager;

// A counted name of one resource in the packs. The resource is read on first
// use and can be unloaded again (alone or with its group); the handle stays
// until its last holder lets go. A failed load leaves it unloaded, so a later
// use tries again.
class ResourceHandle : public NSysObject {
public:
    NSYS_DECLARE_CLASS(ResourceHandle, NSysObject);

    ResourceHandle(ResourceManager& manager, const char* name, int32_t group);
    // Releases the loaded resource.
    ~ResourceHandle() override;
    ResourceHandle(const ResourceHandle&) = delete;
    ResourceHandle& operator=(const ResourceHandle&) = delete;

    // Loads through the manager when not loaded; the resource, or null when
    // it cannot be read.
    NSysObject* Load();
    // Releases the loaded resource; its group's total is left to the group.
    virtual void Unload();
    NSysObject* GetLoaded() { return m_loaded ? m_loaded : Load(); }

    NSysObject* GetResource() const noexcept { return m_loaded; }
    bool IsLoaded() const noexcept { return m_loaded != nullptr; }
    const char* GetName() const noexcept { return m_name; }
    int32_t GetGroup() const noexcept { return m_group; }
    // Bytes counted for the group by the last load.
    int32_t GetSize() const noexcept { return m_size; }

    // Lets go of the resource without deleting it: a manager that ends hands
    // what is still loaded to the heap pool first.
    NSysObject* ReleaseResource() noexcept;

protected:
    ResourceManager& Manager() const noexcept { return m_manager; }

private:
    // The manager's loader of this kind; size is what the group counts.
    virtual NSysObject* Read(int32_t& size) = 0;

    ResourceManager& m_manager;
    NSysString m_name;
    NSysObject* m_loaded = nullptr;
    int32_t m_group;
    int32_t m_size = 0;
};
