/*
 * Ties an object's life to its reference count and its memory to a pool index. Both forms of new
 * draw from the NSysMemPools table, and every form of delete returns memory through FreeObject.
 * The count starts at 0, so the first holder must call AddRef before any Release.
 */
#include "Sys/NSysObject.h"

#include <cassert>
#include <limits>

#include "Sys/NSysAllocator.h"

const NSysClassInfo* NSysObject::GetClassRecord() const
{
    return &s_classRecord;
}

const char* NSysObject::GetClassName() const
{
    return GetClassRecord()->name;
}

bool NSysObject::IsDerivedFrom(const NSysClassInfo* record) const noexcept
{
    // Walks from the most derived record up to the root, whose base is null.
    for (const NSysClassInfo* r = GetClassRecord(); r; r = r->base) {
        if (r == record)
            return true;
    }
    return false;
}

void NSysObject::AddRef() noexcept
{
    assert(m_refCount < std::numeric_limits<int16_t>::max() && "reference count overflow");
    ++m_refCount;
}

void NSysObject::Release() noexcept
{
    assert(m_refCount > 0 && "released more often than held");
    if (--m_refCount == 0)
        delete this;
}

void* NSysObject::operator new(size_t size, int32_t pool) noexcept
{
    NSysAllocator* allocator = NSysMemPools::GetAllocator(pool);
    return allocator ? allocator->Alloc(size) : nullptr;
}

void NSysObject::operator delete(void* memory, int32_t pool) noexcept
{
    NSysMemPools::FreeObject(memory, pool);
}

void* NSysObject::operator new(size_t size)
{
    if (void* memory = operator new(size, NSysMemPools::kHeapPool))
        return memory;
    throw std::bad_alloc();
}

void NSysObject::operator delete(void* memory) noexcept
{
    NSysMemPools::FreeObject(memory, NSysMemPools::kHeapPool);
}

void NSysObject::operator delete(NSysObject* object, std::destroying_delete_t) noexcept
{
    // The pool index and the start of the whole object must be read before the destructor runs,
    // since neither can be asked of a destroyed object.
    const int32_t pool = object->m_poolIndex;
    void* memory = dynamic_cast<void*>(object);
    object->~NSysObject();
    NSysMemPools::FreeObject(memory, pool);
}
