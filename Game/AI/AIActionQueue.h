#pragma once

#include <array>
#include <cstdint>

class NSysFile;

// The goals a computer player's brain queued for it, taken in order. Its
// piece of a saved game is {int32 count, int32 reserved 0, count x int32
// code} of the codes not yet taken.
class AIActionQueue {
public:
    static constexpr int32_t kCapacity = 10;
    // The goal codes that brains queue.
    static constexpr int32_t kFirstGoal = 1;
    static constexpr int32_t kLastGoal = 18;

    // False when the queue is full.
    bool Push(int32_t code);
    // The next code; 0, the queue cleared, once every code was taken.
    int32_t Next();
    void Clear();

    int32_t GetCount() const noexcept { return m_count; }
    int32_t GetReadPosition() const noexcept { return m_readPosition; }
    bool IsEmpty() const noexcept { return m_count == 0; }
    // The code at index, 0 outside the held codes.
    int32_t CodeAt(int32_t index) const noexcept;

    // False, with the file exception deleted, when the file fails.
    [[nodiscard]] bool Save(NSysFile& file) const;
    // Takes the whole piece and applies it only when it is good: a count
    // 0-10 and codes 1-18. The read position starts again.
    [[nodiscard]] bool Load(NSysFile& file);

private:
    int32_t m_count = 0;
    int32_t m_readPosition = 0;
    int32_t m_reserved = 0;
    std::array<int32_t, kCapacity> m_codes{};
};
