#pragma once

#include <cstdint>
#include <vector>

#include "SamplePark/TypeCatalog.h"

// The object types of the sample park, described for the in-memory type
// catalog: the level objects that the area levels place, the trap components
// and red herrings that areas create as the seeding says, and the characters.
// Pictures and sounds are named by nothing yet: every frame is an outline of
// boxes, so that footprints, pick boxes and animation lengths are real.
class SampleTypes {
public:
    // The level's own types (resource names, as "/World.dat" stores them).
    static constexpr const char* kFloor = "Park\\Floor.bobj";
    static constexpr const char* kStartTile = "Park\\StartTile.bobj";
    static constexpr const char* kMarker = "Park\\Marker.bobj";
    static constexpr const char* kChaseTile = "Park\\ChaseTile.bobj";
    static constexpr const char* kBooth = "Park\\Booth.bobj";
    static constexpr const char* kSign = "Park\\Sign.bobj";
    static constexpr const char* kManhole = "Park\\Manhole.bobj";

    // The characters and the dynamic objects go by the names of the park's
    // tables (AreaTables).

    // Every type of the park.
    static std::vector<TypeDescription> All();
    // Adds every type of the park that the catalog lacks.
    static void AddTo(TypeCatalog& catalog);
};
