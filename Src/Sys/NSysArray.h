#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// A growable array. New elements are value-initialised (T{}), so element types
// give their defaults through default member initialisers. Trivially copyable
// elements are moved by copying their bytes; others are move-constructed into
// their new place and the old one destroyed. Counts are 32-bit; a negative
// count, index or grow step asserts (and is ignored in release builds).
template <typename T>
class NSysArray {
    static_assert(std::is_trivially_copyable_v<T> || std::is_nothrow_move_constructible_v<T>,
                  "an element that is not byte-copied must move without throwing");

public:
    NSysArray() noexcept = default;
    NSysArray(const NSysArray&) = delete;
    NSysArray& operator=(const NSysArray&) = delete;
    NSysArray(NSysArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)), m_growBy(other.m_growBy)
    {
    }
    NSysArray& operator=(NSysArray&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
            m_growBy = other.m_growBy;
        }
        return *this;
    }
    ~NSysArray() { RemoveAll(); }

    int32_t GetSize() const noexcept { return m_size; }
    int32_t GetCapacity() const noexcept { return m_capacity; }
    bool IsEmpty() const noexcept { return m_size == 0; }
    T* GetData() noexcept { return m_data; }
    const T* GetData() const noexcept { return m_data; }

    T& operator[](int32_t i) noexcept
    {
        assert(i >= 0 && i < m_size);
        return m_data[i];
    }
    const T& operator[](int32_t i) const noexcept
    {
        assert(i >= 0 && i < m_size);
        return m_data[i];
    }
    T* begin() noexcept { return m_data; }
    T* end() noexcept { return m_data + m_size; }
    const T* begin() const noexcept { return m_data; }
    const T* end() const noexcept { return m_data + m_size; }

    // growBy -1 keeps the stored step; 0 selects the automatic step.
    void SetCapacity(int32_t n, int32_t growBy = -1)
    {
        assert(n >= 0 && growBy >= -1);
        if (n < 0 || growBy < -1)
            return;
        if (growBy != -1)
            m_growBy = growBy;
        if (n == 0) {
            RemoveAll();
        } else if (n > m_capacity) {
            Reserve(n);
        } else if (n < m_size) {
            Destroy(n, m_size);
            m_size = n;
        }
    }

    // Shrinking destroys the elements from n on and keeps the storage.
    void SetSize(int32_t n)
    {
        assert(n >= 0);
        if (n < 0)
            return;
        if (n > m_capacity)
            Reserve(n);
        if (n > m_size)
            Construct(m_size, n);
        else
            Destroy(n, m_size);
        m_size = n;
    }

    // Returns the index of the new last element. The element is taken by value,
    // so adding an element of this very array is safe when the storage moves.
    int32_t Add(T element)
    {
        assert(m_size < std::numeric_limits<int32_t>::max());
        if (m_size == m_capacity)
            Reserve(m_size + 1);
        ::new (static_cast<void*>(m_data + m_size)) T(std::move(element));
        return m_size++;
    }

    // Within the array, the elements from index on move up by count; beyond its
    // end, the size becomes index + count and the places between are new.
    // Either way the count places from index receive copies of element.
    void InsertAt(int32_t index, T element, int32_t count = 1)
    {
        assert(index >= 0 && count >= 0);
        assert(static_cast<int64_t>(index) + count <= std::numeric_limits<int32_t>::max());
        if (index < 0 || count < 0 || static_cast<int64_t>(index) + count > std::numeric_limits<int32_t>::max())
            return;
        if (index >= m_size) {
            SetSize(index + count);
            for (int32_t i = index; i < index + count; ++i)
                m_data[i] = element;
            return;
        }
        assert(static_cast<int64_t>(m_size) + count <= std::numeric_limits<int32_t>::max());
        if (static_cast<int64_t>(m_size) + count > std::numeric_limits<int32_t>::max())
            return;
        if (m_size + count > m_capacity)
            Reserve(m_size + count);
        Relocate(m_data + index + count, m_data + index, m_size - index);
        for (int32_t i = index; i < index + count; ++i)
            ::new (static_cast<void*>(m_data + i)) T(element);
        m_size += count;
    }

    // Destroys the count elements from index and closes the gap.
    void RemoveAt(int32_t index, int32_t count = 1)
    {
        assert(index >= 0 && count >= 0 && static_cast<int64_t>(index) + count <= m_size);
        if (index < 0 || count < 0 || static_cast<int64_t>(index) + count > m_size)
            return;
        Destroy(index, index + count);
        Relocate(m_data + index, m_data + index + count, m_size - index - count);
        m_size -= count;
    }

    // Destroys every element and releases the storage.
    void RemoveAll() noexcept
    {
        Destroy(0, m_size);
        std::allocator<T>().deallocate(m_data, static_cast<size_t>(m_capacity));
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

    // Teardown by an owner: the same as RemoveAll, so the array stays consistent
    // (and its elements destroyed) whatever happens to it afterwards.
    void FreeStorage() noexcept { RemoveAll(); }

private:
    // Makes room for at least n elements: exactly n for an array without
    // storage, otherwise the larger of n and capacity + step, where the
    // automatic step is an eighth of the capacity, at least 4 and at most 1024.
    void Reserve(int32_t n)
    {
        int64_t capacity = n;
        if (m_data) {
            int32_t step = m_growBy;
            if (step == 0)
                step = std::clamp(m_capacity / 8, 4, 1024);
            capacity = std::max<int64_t>(
                n, std::min<int64_t>(static_cast<int64_t>(m_capacity) + step, std::numeric_limits<int32_t>::max()));
        }
        T* data = std::allocator<T>().allocate(static_cast<size_t>(capacity));
        if (m_data) {
            Relocate(data, m_data, m_size);
            std::allocator<T>().deallocate(m_data, static_cast<size_t>(m_capacity));
        }
        m_data = data;
        m_capacity = static_cast<int32_t>(capacity);
    }

    void Construct(int32_t from, int32_t to)
    {
        for (int32_t i = from; i < to; ++i)
            ::new (static_cast<void*>(m_data + i)) T{};
    }

    void Destroy(int32_t from, int32_t to) noexcept
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            std::destroy(m_data + from, m_data + to);
    }

    // Moves n live elements from src to the raw places at dst; the ranges may
    // overlap. Afterwards the places at src hold no live element.
    static void Relocate(T* dst, T* src, int32_t n) noexcept
    {
        if (n <= 0 || dst == src)
            return;
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), static_cast<size_t>(n) * sizeof(T));
        } else if (dst < src) {
            for (int32_t i = 0; i < n; ++i) {
                ::new (static_cast<void*>(dst + i)) T(std::move(src[i]));
                src[i].~T();
            }
        } else {
            for (int32_t i = n - 1; i >= 0; --i) {
                ::new (static_cast<void*>(dst + i)) T(std::move(src[i]));
                src[i].~T();
            }
        }
    }

    T* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_capacity = 0;
    int32_t m_growBy = 0;
};
