#pragma once

#include <utility>

// A counted reference to an engine object: holding one keeps the object
// alive through AddRef, letting go calls Release, and the last holder's
// Release deletes it.
template <class T>
class NSysRef {
public:
    NSysRef() noexcept = default;
    explicit NSysRef(T* object) noexcept : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    NSysRef(const NSysRef& other) noexcept : NSysRef(other.m_object) {}
    NSysRef(NSysRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    NSysRef& operator=(const NSysRef& other) noexcept
    {
        Reset(other.m_object);
        return *this;
    }
    NSysRef& operator=(NSysRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    ~NSysRef() { Reset(); }

    // Takes a hold on object (which may be the one held) and lets go of the old one.
    void Reset(T* object = nullptr) noexcept
    {
        if (object)
            object->AddRef();
        if (T* old = std::exchange(m_object, object))
            old->Release();
    }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
