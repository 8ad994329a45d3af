/*
 * Ties an object type's name to the resource manager that reads it, and hands the loaded resource
 * out as a BaseObject.
 */
#include "World/BaseObjectHandle.h"

#include "World/BaseObject.h"
#include "World/ResourceManager.h"

ObjectType* BaseObjectHandle::GetLoaded()
{
    return GetBaseObject();
}

BaseObject* BaseObjectHandle::GetBaseObject()
{
    return static_cast<BaseObject*>(ResourceHandle::GetLoaded());
}

NSysObject* BaseObjectHandle::Read(int32_t& size)
{
    return Manager().LoadBaseObject(GetName(), size);
}
