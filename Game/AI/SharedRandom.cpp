/*
 * Runs a 32-bit congruential generator and turns its top bits into bounded draws by rejection.
 * Draws go through Step, so the number of tries moves the state as well as the results. Clue and
 * wheel draws build on Draw, while RandomState and FreeRandomState reach the same instance that
 * Get returns.
 */
#include "AI/SharedRandom.h"

#include <array>
#include <bit>

#include "AI/TurnContext.h"
#include "Base/CommandLineOptions.h"
#include "Sys/NSysLog.h"

SharedRandom& SharedRandom::Get()
{
    static SharedRandom instance;
    return instance;
}

uint32_t SharedRandom::Step() noexcept
{
    m_idum = m_idum * 1664525u + 1013904223u;
    return m_idum;
}

uint32_t SharedRandom::DrawTopBits(uint32_t bits, uint32_t last) noexcept
{
    uint32_t value;
    do {
        const uint32_t state = Step();
        // A shift by the full width would be undefined: no bits give 0.
        value = bits == 0 ? 0 : state >> (32 - bits);
    } while (value > last);
    return value;
}

uint32_t SharedRandom::Draw(uint32_t bound, LogText text)
{
    // A bound of 12 takes bit_width(11) = 4 bits, so 12 to 15 are drawn again. A bound of 1 takes
    // no bits and yields 0, yet still steps once.
    const uint32_t value = bound == 0 ? Step() : DrawTopBits(std::bit_width(bound - 1), bound - 1);
    Log(text, value);
    return value;
}

int32_t SharedRandom::DrawPercent(LogText text)
{
    const uint32_t value = DrawTopBits(7, 99);
    Log(text, value);
    return static_cast<int32_t>(value);
}

int32_t SharedRandom::DrawTen(LogText text)
{
    const uint32_t value = DrawTopBits(4, 9);
    Log(text, value);
    return static_cast<int32_t>(value);
}

void SharedRandom::Log(LogText text, uint32_t value) const
{
    const CommandLineOptions& options = m_options ? *m_options : CommandLineOptions::Get();
    if (!options.GetLogDraws())
        return;
    // The value as a signed number: a bound-0 draw logs the whole state.
    const int32_t shown = static_cast<int32_t>(value);
    if (text == LogText::unum)
        NSysLog("UNUM: %d\n", shown);
    else
        NSysLog("unSmall: %d\n", shown);
}

int32_t SharedRandom::RandomClue(std::span<const int32_t> withheld, std::span<const int32_t> found)
{
    std::array<bool, kNoClue> struck{};
    for (const std::span<const int32_t> list : {withheld, found}) {
        for (const int32_t clue : list) {
            if (clue >= 0 && clue < kNoClue)
                struck[static_cast<size_t>(clue)] = true;
        }
    }
    // With clues 0 and 2 struck the candidates start 1, 3, 4, so a draw of 1 yields clue 3.
    std::array<int32_t, kNoClue> candidates{};
    uint32_t count = 0;
    for (int32_t clue = 0; clue < kNoClue; ++clue) {
        if (!struck[static_cast<size_t>(clue)])
            candidates[count++] = clue;
    }
    if (count == 0)
        return kNoClue;
    return candidates[Draw(count)];
}

int32_t SharedRandom::SpinWheel(Wheel wheel, int32_t seat, TurnContext& context, int32_t& result)
{
    // Drawn before the seat is checked, so a machine that does not decide still advances its state
    // like the others.
    const int32_t segment = static_cast<int32_t>(Draw(kWheelSegments));
    if (!context.DecidesFor(seat))
        return result;
    if (context.IsNetworkGame())
        context.PostWheelResult(wheel, segment);
    result = segment;
    return segment;
}

uint32_t* RandomState()
{
    return SharedRandom::Get().StateCell();
}

void FreeRandomState()
{
    SharedRandom::Get().SetState(0);
}
