#pragma once

#include <cstdint>
#include <string>

#include "Base/GameCounts.h"

// The park's fixed tables: each area's level file and music, the base-object
// files of the characters and of the dynamic objects, and the resource groups
// they are loaded into, so that an area change frees them in bulk. Names are
// in Windows form, relative to the resource folder.
class AreaTables {
public:
    // Trap components and red herrings alike.
    static constexpr int32_t kDynamicIds = 27;

    // Resource groups.
    static constexpr int32_t kPlayerGroup = 0;
    // The level's objects, the dynamic objects and the dog.
    static constexpr int32_t kLevelGroup = 1;
    static constexpr int32_t kSuspectGroup = 2;
    static constexpr int32_t kVillainGroup = 3;

    // "This is an invalid area name." for an id outside 0-8.
    static const char* LevelFile(int32_t area) noexcept;
    // Track 2 for an id outside 0-8.
    static int32_t CdTrack(int32_t area) noexcept;

    // Null for a seat outside 0-3 or a suspect outside 0-5.
    static const char* PlayerFile(int32_t seat) noexcept;
    static const char* SuspectFile(int32_t id) noexcept;
    static const char* DogFile() noexcept;
    static const char* VillainFile() noexcept;

    // "Pickup\..." and "NonPickup\..."; empty for an id outside 0-26.
    static std::string TrapComponentFile(int32_t id);
    static std::string RedHerringFile(int32_t id);
};
