#pragma once

class ObjectTypeHandle;

// Where a world gets its object types by resource name.
class ObjectTypeSource {
public:
    // The handle of that name (compared without regard to case), made on
    // first request. Every call gives the caller one reference; a new handle
    // gets a second one that the source keeps. Nothing is loaded yet.
    virtual ObjectTypeHandle* GetBaseObject(const char* name) = 0;

protected:
    ~ObjectTypeSource() = default;
};
