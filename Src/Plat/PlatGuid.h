#pragma once

#include <array>
#include <compare>
#include <cstdint>

class PlatByteReader;
class PlatByteWriter;

// A 16-byte identifier of an application or a session instance. It travels
// as its 16 raw bytes and orders byte by byte, as memcmp would.
struct PlatGuid {
    std::array<uint8_t, 16> bytes{};

    // The bytes of the usual written form {d1-d2-d3-d4[0..1]-d4[2..7]}:
    // the first three fields little-endian, the last eight as written.
    static constexpr PlatGuid FromFields(uint32_t d1, uint16_t d2, uint16_t d3,
                                         const std::array<uint8_t, 8>& d4) noexcept
    {
        PlatGuid g;
        for (int i = 0; i < 4; ++i)
            g.bytes[i] = static_cast<uint8_t>(d1 >> (8 * i));
        for (int i = 0; i < 2; ++i) {
            g.bytes[4 + i] = static_cast<uint8_t>(d2 >> (8 * i));
            g.bytes[6 + i] = static_cast<uint8_t>(d3 >> (8 * i));
        }
        for (int i = 0; i < 8; ++i)
            g.bytes[8 + i] = d4[i];
        return g;
    }

    // A fresh instance identifier from the operating system's entropy, never
    // from any game generator. Never all zero.
    static PlatGuid Random();

    bool IsNull() const noexcept;
    void Write(PlatByteWriter& out) const;
    static PlatGuid Read(PlatByteReader& in) noexcept;

    friend constexpr auto operator<=>(const PlatGuid&, const PlatGuid&) = default;
};
