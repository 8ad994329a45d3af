#pragma once

class ObjectType;

// A counted reference to an object type by its resource name. The type is
// loaded on first use; the last Release deletes the handle.
class ObjectTypeHandle {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    // The resource name, lower-cased.
    virtual const char* GetName() const = 0;
    // The loaded type, loading it first when needed; null when it cannot be
    // loaded (a later call tries again).
    virtual ObjectType* GetLoaded() = 0;

protected:
    ~ObjectTypeHandle() = default;
};
