#pragma once

#include <cstdint>
#include <type_traits>

class NSysObject;

// The static record of one class, compared by address and never freed.
struct NSysClassInfo {
    const char* name;
    // The direct base's record; null only for NSysObject.
    const NSysClassInfo* base;
    // Makes an object from the given pool; null for classes that are never
    // created by record.
    NSysObject* (*create)(int32_t pool);

    // A new object from the pool, or null when the record has no create
    // function or the pool gives no memory.
    NSysObject* CreateObject(int32_t pool) const;
};

// Declares the class record of Name, derived directly from Base, and the
// override that returns it. One line in a public section of the class:
//     NSYS_DECLARE_CLASS(NSysException, NSysObject);
// NSYS_DECLARE_CREATABLE_CLASS also gives the record a create function, for
// classes that factories and loaders make by record; they need a default
// constructor.
#define NSYS_DECLARE_CLASS(Name, Base) NSYS_CLASS_RECORD(Name, Base, nullptr)
#define NSYS_DECLARE_CREATABLE_CLASS(Name, Base) NSYS_CLASS_RECORD(Name, Base, &NSysObject::Create<Name>)

#define NSYS_CLASS_RECORD(Name, Base, createFunction)                                   \
    const NSysClassInfo* GetClassRecord() const override                              \
    {                                                                                 \
        static_assert(std::is_base_of_v<Base, Name>, #Name " must derive from " #Base); \
        return &s_classRecord;                                                        \
    }                                                                                 \
    static constinit inline const NSysClassInfo s_classRecord { #Name, &Base::s_classRecord, createFunction }
