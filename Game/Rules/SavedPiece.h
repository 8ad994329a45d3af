#pragma once

#include <cstdint>

#include "Sys/NSysLog.h"
#include "Sys/NSysNoThrow.h"

class NSysFile;

// One piece of a saved game or of the synch stream, written or read by its
// owner: an engine exception counts as failure and is deleted, and a failure
// logs the piece's line.
class SavedPiece {
public:
    template <typename Action>
    [[nodiscard]] static bool Run(const char* failureLine, Action action)
    {
        const bool done = NSysNoThrow(action);
        if (!done)
            NSysLog("%s", failureLine);
        return done;
    }

    // Little-endian fields of the controller's own.
    [[nodiscard]] static bool WriteU32(NSysFile& file, uint32_t value);
    [[nodiscard]] static bool ReadU32(NSysFile& file, uint32_t& value);
    [[nodiscard]] static bool WriteI8(NSysFile& file, int8_t value);
    [[nodiscard]] static bool ReadI8(NSysFile& file, int8_t& value);
};
