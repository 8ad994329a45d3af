#pragma once

#include <cstdint>
#include <memory>

#include "Sys/NSysDataDrive.h"
#include "Sys/NSysString.h"

// One pack held open by a cache.
struct NSysDataDriveCacheEntry {
    // As the mapping function made it, not the full path.
    NSysString packName;
    // Low 32 bits of the engine clock at the last request.
    uint32_t lastUse = 0;
    std::unique_ptr<NSysDataDrive> drive;
};
