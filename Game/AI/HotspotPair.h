#pragma once

#include <cstdint>

#include "Base/GameCounts.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

// An interactive object of an area where a suspect's answer seeded something
// for a player: the object's index and the area.
struct HotspotPair {
    static constexpr uint32_t kSize = 8;
    static constexpr int32_t kSpots = 25;

    int32_t index = -1;
    int32_t area = kNoArea;

    void Write(PlatByteWriter& out) const
    {
        out.I32(index);
        out.I32(area);
    }
    // False for an index outside 0-24 or an area outside 0-8.
    [[nodiscard]] bool Read(PlatByteReader& in)
    {
        index = in.I32();
        area = in.I32();
        return !in.Failed() && index >= 0 && index < kSpots && area >= 0 && area < kAreas;
    }
};
