#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SamplePark/TypeCatalog.h"

// The object types of the sample park, described for the in-memory type
// catalog: the level objects that the area levels place, the trap components
// and red herrings that areas create as the seeding says, and the characters.
// The frames are outlines of boxes, so that footprints, pick boxes and
// animation lengths are real; SampleResources draws their pictures.
class SampleTypes {
public:
    // The level's own types (resource names, as "/World.dat" stores them).
    // Each area has a floor of its own colour and each destination a sign
    // that shows its number.
    static std::string Floor(int32_t area);
    static std::string Sign(int32_t destination);
    static constexpr const char* kStartTile = "Park\\StartTile.bobj";
    static constexpr const char* kMarker = "Park\\Marker.bobj";
    static constexpr const char* kChaseTile = "Park\\ChaseTile.bobj";
    static constexpr const char* kBooth = "Park\\Booth.bobj";
    static constexpr const char* kManhole = "Park\\Manhole.bobj";
    // A lamp post: a light source that blocks nothing.
    static constexpr const char* kLamp = "Park\\Lamp.bobj";
    // The tone that the booths' and the manhole's opening frames play.
    static constexpr const char* kOpenSound = "Sfx\\Open.wav";

    // The area of a floor's name, the destination of a sign's; -1 for others.
    static int32_t FloorArea(const std::string& name);
    static int32_t SignDestination(const std::string& name);

    // The characters and the dynamic objects go by the names of the park's
    // tables (AreaTables).

    // Every type of the park.
    static std::vector<TypeDescription> All();
    // Adds every type of the park that the catalog lacks.
    static void AddTo(TypeCatalog& catalog);
};
