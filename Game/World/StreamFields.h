#pragma once

#include <cstdint>

class NSysFile;

// Little-endian fields of level records read from and written to a file, one
// field at a time. A read that comes short answers false.
class StreamFields {
public:
    [[nodiscard]] static bool ReadU8(NSysFile* file, uint8_t& value);
    [[nodiscard]] static bool ReadU16(NSysFile* file, uint16_t& value);
    [[nodiscard]] static bool ReadI16(NSysFile* file, int16_t& value);

    [[nodiscard]] static bool WriteU8(NSysFile* file, uint8_t value);
    [[nodiscard]] static bool WriteU16(NSysFile* file, uint16_t value);
    // The low 16 bits.
    [[nodiscard]] static bool WriteI16(NSysFile* file, int32_t value)
    {
        return WriteU16(file, static_cast<uint16_t>(value));
    }
};
