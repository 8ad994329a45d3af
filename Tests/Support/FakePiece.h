#pragma once

#include <cstdint>
#include <vector>

class NSysFile;
class PlatByteWriter;

// The saved-game and synch pieces of the fake characters: a tag, the size,
// then the fields, so that a damaged or misplaced piece is refused.
class FakePiece {
public:
    static constexpr uint32_t kPlayerTag = 0x594c5046;   // "FPLY"
    static constexpr uint32_t kSuspectTag = 0x53555346;  // "FSUS"
    static constexpr uint32_t kMaxSize = 256;

    static bool Write(NSysFile& file, uint32_t tag, const PlatByteWriter& fields);
    // The fields of the next piece; false when the tag differs, the size is
    // above kMaxSize or the file ends first.
    static bool Read(NSysFile& file, uint32_t tag, std::vector<uint8_t>& fields);
};
