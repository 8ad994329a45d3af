#pragma once

#include <memory>

#include "Sys/NSysClassInfo.h"
#include "Sys/NSysMemPools.h"
#include "Sys/NSysObject.h"

// An engine object made by class record and used through a seam it
// implements. An object that lacks the seam is deleted at once and counts as
// not made.
template <class Seam>
class NSysSeamedObject {
public:
    // Makes an object of the record (null: none) from the heap pool; true
    // when there is one with the seam.
    bool Create(const NSysClassInfo* record)
    {
        Delete();
        NSysObject* object = record ? record->CreateObject(NSysMemPools::kHeapPool) : nullptr;
        m_seam = dynamic_cast<Seam*>(object);
        if (m_seam)
            m_object.reset(object);
        else
            delete object;
        return m_seam != nullptr;
    }

    void Delete()
    {
        m_seam = nullptr;
        m_object.reset();
    }

    Seam* Get() const noexcept { return m_seam; }
    Seam* operator->() const noexcept { return m_seam; }
    explicit operator bool() const noexcept { return m_seam != nullptr; }

private:
    std::unique_ptr<NSysObject> m_object;
    Seam* m_seam = nullptr;
};
