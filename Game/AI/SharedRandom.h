#pragma once

#include <cstdint>
#include <span>

#include "Base/GameCounts.h"

class CommandLineOptions;
class TurnContext;

// The one generator behind every rule decision. Machines of a network game
// hold equal states and must make the same draws in the same order, rejected
// tries included, so all arithmetic is exact 32-bit and nothing else (least of
// all presentation effects) may touch the state.
class SharedRandom {
public:
    // The text a draw logs under "unum"; each caller's own rules name it.
    enum class LogText { unum, unSmall };
    enum class Wheel { fun, chaos };

    // Clue ids run 0 to kNoClue - 1; kNoClue means none.
    static constexpr uint32_t kWheelSegments = 12;

    // The process's generator; its draws follow the process's options.
    static SharedRandom& Get();

    // State 0, the draws logged by the process's options.
    SharedRandom() noexcept = default;
    // State 0, the draws logged by a machine's own options (tests run several
    // machines in one process). The options must outlive the generator.
    explicit SharedRandom(const CommandLineOptions& options) noexcept : m_options(&options) {}

    uint32_t State() const noexcept { return m_idum; }
    void SetState(uint32_t state) noexcept { m_idum = state; }
    uint32_t* StateCell() noexcept { return &m_idum; }

    // One step of the congruential rule; returns the new state.
    uint32_t Step() noexcept;

    // 0 to bound - 1 from the top bits that cover bound - 1, drawn again while
    // too large. Bound 0 steps once and returns the whole new state.
    uint32_t Draw(uint32_t bound, LogText text = LogText::unum);
    // 0-99 from the top 7 bits, drawn again above 99.
    int32_t DrawPercent(LogText text = LogText::unSmall);
    // 0-9 from the top 4 bits, drawn again above 9.
    int32_t DrawTen(LogText text = LogText::unSmall);

    // A clue neither withheld nor found (ids outside 0-17 are ignored), drawn
    // over the remaining candidates in ascending order; kNoClue, without a
    // draw, when none is left.
    int32_t RandomClue(std::span<const int32_t> withheld, std::span<const int32_t> found);

    // A wheel segment 0-11 for the player at seat. The draw is made on every
    // machine; a network machine that does not decide for the seat answers
    // the result last received (result, unchanged), the deciding one posts
    // its segment to the peers. The segment becomes the result.
    int32_t SpinWheel(Wheel wheel, int32_t seat, TurnContext& context, int32_t& result);

private:
    // Draws under bits top bits until the value is at most last.
    uint32_t DrawTopBits(uint32_t bits, uint32_t last) noexcept;
    void Log(LogText text, uint32_t value) const;

    uint32_t m_idum = 0;
    const CommandLineOptions* m_options = nullptr;
};

// The process's state cell, 0 on first use; every user of the shared state in
// the running game reaches it here.
uint32_t* RandomState();
// Ends the game's state: the next use reads 0 again.
void FreeRandomState();
