#pragma once

#include <cstdint>

#include "Sys/NSysException.h"
#include "Sys/NSysLog.h"

class NSysFile;

// One piece of a saved game or of the synch stream, written or read by its
// owner: an engine exception counts as failure and is deleted, and a failure
// logs the piece's line.
class SavedPiece {
public:
    template <typename Action>
    static bool Run(const char* failureLine, Action action)
    {
        bool done = false;
        try {
            done = action();
        } catch (NSysException* e) {
            e->Delete();
        }
        if (!done)
            NSysLog("%s", failureLine);
        return done;
    }

    // Little-endian fields of the controller's own.
    static bool WriteU32(NSysFile& file, uint32_t value);
    static bool ReadU32(NSysFile& file, uint32_t& value);
    static bool WriteI8(NSysFile& file, int8_t value);
    static bool ReadI8(NSysFile& file, int8_t& value);
};
