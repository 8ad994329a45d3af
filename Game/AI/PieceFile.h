#pragma once

#include <cstdint>
#include <vector>

class NSysFile;
class PlatByteWriter;

// Whole runs of bytes of a saved-game or synch piece, so that readers parse a
// plain buffer and a failing file never leaves an exception behind.
class PieceFile {
public:
    // The next size bytes; false (bytes zero-filled) when the file ends or fails.
    [[nodiscard]] static bool Read(NSysFile& file, uint32_t size, std::vector<uint8_t>& bytes);
    // A 32-bit count, then count records of recordSize bytes; false when the
    // count lies outside 0..most or the records are short.
    [[nodiscard]] static bool ReadCounted(NSysFile& file, int32_t most, uint32_t recordSize,
                                          std::vector<uint8_t>& records, int32_t& count);
    // Everything written so far; false when the file fails or writes short.
    [[nodiscard]] static bool Write(NSysFile& file, const PlatByteWriter& out);
};
