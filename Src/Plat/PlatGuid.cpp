/*
 * Draws, tests and serializes 16-byte identifiers, with the all-zero value kept apart as null:
 * Random draws again until IsNull is false.
 */
#include "Plat/PlatGuid.h"

#include <random>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

PlatGuid PlatGuid::Random()
{
    std::random_device device;
    PlatGuid g;
    do {
        for (size_t i = 0; i < g.bytes.size(); i += 4) {
            // Four bytes come from one word, low byte first: 0x04030201 fills in 1, 2, 3, 4.
            const uint32_t word = device();
            for (size_t k = 0; k < 4; ++k)
                g.bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
        }
    } while (g.IsNull());
    return g;
}

bool PlatGuid::IsNull() const noexcept
{
    for (uint8_t b : bytes)
        if (b)
            return false;
    return true;
}

void PlatGuid::Write(PlatByteWriter& out) const
{
    out.Bytes(bytes.data(), bytes.size());
}

PlatGuid PlatGuid::Read(PlatByteReader& in) noexcept
{
    PlatGuid g;
    in.Bytes(g.bytes.data(), g.bytes.size());
    return g;
}
