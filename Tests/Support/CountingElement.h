#pragma once

#include <cstdint>

// What CountingElement has seen since the last reset.
struct CountingElementCounts {
    int32_t constructed = 0;  // every constructor, moves included
    int32_t destroyed = 0;
    int32_t moved = 0;

    int32_t Live() const noexcept { return constructed - destroyed; }
};

// A container element that counts its constructions, destructions and moves,
// so a test can see that a container destroys exactly what it built.
class CountingElement {
public:
    CountingElement() noexcept { ++s_counts.constructed; }
    explicit CountingElement(int32_t value) noexcept : m_value(value) { ++s_counts.constructed; }
    CountingElement(const CountingElement& other) noexcept : m_value(other.m_value) { ++s_counts.constructed; }
    CountingElement(CountingElement&& other) noexcept : m_value(other.m_value)
    {
        other.m_value = kMovedFrom;
        ++s_counts.constructed;
        ++s_counts.moved;
    }
    CountingElement& operator=(const CountingElement&) noexcept = default;
    CountingElement& operator=(CountingElement&& other) noexcept
    {
        m_value = other.m_value;
        other.m_value = kMovedFrom;
        ++s_counts.moved;
        return *this;
    }
    ~CountingElement() { ++s_counts.destroyed; }

    int32_t Value() const noexcept { return m_value; }

    static const CountingElementCounts& GetCounts() noexcept { return s_counts; }
    static void ResetCounts() noexcept { s_counts = CountingElementCounts{}; }

    static constexpr int32_t kMovedFrom = -1;

private:
    int32_t m_value = 0;
    static inline CountingElementCounts s_counts;
};
