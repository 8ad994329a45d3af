#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Support/TypeCatalog.h"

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

    static constexpr int32_t kComponents = 27;
    static constexpr int32_t kSeats = 4;
    static constexpr int32_t kSuspects = 6;

    // The resource names of trap component id (0-26), red herring id (0-26),
    // the seat's player, a suspect, the dog and the villain.
    static std::string ComponentName(int32_t id);
    static std::string RedHerringName(int32_t id);
    static const char* PlayerName(int32_t seat);
    static const char* SuspectName(int32_t id);
    static const char* DogName();
    static const char* VillainName();

    // Every type of the park.
    static std::vector<TypeDescription> All();
    // Adds every type of the park that the catalog lacks.
    static void AddTo(TypeCatalog& catalog);
};
