/*
 * Turns the distances one suspect's answers name into a belief about that suspect, and carries
 * beliefs and counters through a byte stream. Record counts and judges, clearing full counters
 * through Restart, while Write and Read must keep the same field order.
 */
#include "AI/SuspectMemory.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

namespace {

// Answers of one suspect after which the counting starts again.
constexpr int32_t kMostAnswers = 10;

}  // namespace

void SuspectMemory::Restart(int32_t suspect)
{
    const auto s = static_cast<size_t>(suspect);
    same[s] = 0;
    one[s] = 0;
    two[s] = 0;
}

bool SuspectMemory::Record(int32_t suspect, int32_t distance)
{
    const auto s = static_cast<size_t>(suspect);
    // Checked before counting: a sum of 10 still takes an eleventh answer, and the twelfth starts
    // from zero. The belief survives the restart.
    if (same[s] + one[s] + two[s] > kMostAnswers)
        Restart(suspect);
    int8_t& counter = distance == 0 ? same[s] : distance == 1 ? one[s] : two[s];
    ++counter;
    // In this order, so that the last test that holds wins.
    bool culpritNow = false;
    if (two[s] > 1) {
        belief[s] = culprit;
        culpritNow = true;
    }
    if (one[s] > 3)
        belief[s] = innocentKind1;
    if (same[s] > 5)
        belief[s] = innocentKind2;
    return culpritNow;
}

void SuspectMemory::Write(PlatByteWriter& out) const
{
    for (size_t s = 0; s < kSuspects; ++s) {
        out.I32(belief[s]);
        out.I8(same[s]);
        out.I8(one[s]);
        out.I8(two[s]);
    }
}

bool SuspectMemory::Read(PlatByteReader& in)
{
    // Fields are stored as they are read, so a false answer leaves them overwritten.
    bool good = true;
    for (size_t s = 0; s < kSuspects; ++s) {
        belief[s] = in.I32();
        same[s] = in.I8();
        one[s] = in.I8();
        two[s] = in.I8();
        good = good && belief[s] >= culprit && belief[s] <= unknown && same[s] >= 0 && one[s] >= 0 && two[s] >= 0;
    }
    return good && !in.Failed();
}
