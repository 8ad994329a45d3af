#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

class IsoObject;

// The playfield's draw list as a frame's collection leaves it: the frame
// builds it afresh, so its vectors are only kept for their capacity.
struct WorldDrawList {
    // Which objects the container's insert takes while a pass collects.
    enum class Collect { all, floors, others };
    struct SortKey {
        std::tuple<int32_t, int32_t, int32_t> key;
        IsoObject* object;
    };

    Collect collect = Collect::all;
    std::vector<IsoObject*> collected;
    std::vector<SortKey> sortKeys;
    // The list is in key order but for the correction's own moves, and holds
    // that many animated objects.
    bool sorted = false;
    int32_t animated = 0;
};
