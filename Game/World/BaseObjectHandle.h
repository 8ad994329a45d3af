#pragma once

#include "World/ObjectTypeHandle.h"
#include "World/ResourceHandle.h"

class BaseObject;

// An object type (".bobj") by name, as the world holds it.
class BaseObjectHandle : public ResourceHandle, public ObjectTypeHandle {
public:
    NSYS_DECLARE_CLASS(BaseObjectHandle, ResourceHandle);
    using ResourceHandle::ResourceHandle;

    void AddRef() override { NSysObject::AddRef(); }
    void Release() override { NSysObject::Release(); }
    const char* GetName() const override { return ResourceHandle::GetName(); }
    ObjectType* GetLoaded() override;

    // Loaded first when needed; null when it cannot be read.
    BaseObject* GetBaseObject();

private:
    NSysObject* Read(int32_t& size) override;
};
