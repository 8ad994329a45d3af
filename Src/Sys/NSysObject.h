#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "Sys/NSysClassInfo.h"
#include "Sys/NSysMemPools.h"

// The root of every engine class and of every game class made by record.
// Each object carries the pool index of the allocator that gave its memory, so
// that deletion returns the memory there, and a reference count for objects
// shared between holders.
// Derived classes name NSysObject (or its descendant) as their first base: with
// another polymorphic base first, GCC warns (-Wfree-nonheap-object) that the
// deleting destructor passes an inner pointer, which the destroying delete
// below would still free correctly.
class NSysObject {
public:
    static constinit inline const NSysClassInfo s_classRecord{"NSysObject", nullptr, nullptr};

    // Plain construction (on the stack, as a member or with `new`) is pool 2;
    // a create function stores its own pool after the constructor ran.
    NSysObject() noexcept = default;
    // A copy is a new object: it keeps neither the pool nor the holders.
    NSysObject(const NSysObject&) noexcept {}
    NSysObject& operator=(const NSysObject&) noexcept { return *this; }
    virtual ~NSysObject() = default;

    virtual const NSysClassInfo* GetClassRecord() const;
    virtual const char* GetClassName() const;

    // True when record is this object's own record or one of its bases'.
    bool IsDerivedFrom(const NSysClassInfo* record) const noexcept;

    void AddRef() noexcept;
    // Drops one holder; the last one deletes the object.
    void Release() noexcept;

    int16_t GetRefCount() const noexcept { return m_refCount; }
    uint16_t GetPoolIndex() const noexcept { return m_poolIndex; }
    // Hands the object to another pool over the same memory (both allocators
    // on the C++ heap), so that it can outlive its own pool's registration.
    void SetPoolIndex(uint16_t pool) noexcept { m_poolIndex = pool; }

    // `new T(...)` takes its memory from pool 2 and throws std::bad_alloc when
    // there is none. The matching delete frees when a constructor throws.
    static void* operator new(size_t size);
    static void operator delete(void* memory) noexcept;
    // Every delete-expression comes here: the memory goes back to the pool
    // the object names, from the start of the most derived object.
    static void operator delete(NSysObject* object, std::destroying_delete_t) noexcept;

protected:
    // The create function of a class record.
    template <class T>
    static NSysObject* Create(int32_t pool)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "pools give fundamental alignment only");
        T* object = new (pool) T();
        if (!object)
            return nullptr;
        NSysObject* header = object;
        header->m_poolIndex = static_cast<uint16_t>(pool);
        return header;
    }

private:
    // Null for pools that give no memory (0, 1, free slots, any index outside
    // 0-255), which skips the constructor.
    static void* operator new(size_t size, int32_t pool) noexcept;
    // Frees into the pool when the constructor throws.
    static void operator delete(void* memory, int32_t pool) noexcept;

    int16_t m_refCount = 0;
    uint16_t m_poolIndex = NSysMemPools::kHeapPool;
};
