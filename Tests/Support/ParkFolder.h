#pragma once

#include <cstdint>
#include <filesystem>

#include "SamplePark/SamplePark.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

class ObjectTypeSource;

// The sample park installed for one test: those of its parts that the test
// reads, written into a folder of its own, which is the working folder while
// the object lives (the game finds its levels, saves and messages under
// ".\"), with its registry file as the registry. The game's worlds get the
// park's object types from its packs through the resource manager, as the
// program does; the same types described in memory are at hand beside them.
class ParkFolder {
public:
    // What a whole game reads: no picture, no interface file.
    static constexpr uint32_t kGameParts = SamplePark::kBase | SamplePark::kLevels | SamplePark::kTypes;

    explicit ParkFolder(uint32_t parts = kGameParts);
    // Destroys the resource manager when it made it: whatever holds one of
    // its types must be gone by then.
    ~ParkFolder();
    ParkFolder(const ParkFolder&) = delete;
    ParkFolder& operator=(const ParkFolder&) = delete;

    const TempFolder& Folder() const noexcept { return m_folder; }
    // The types from the written packs, through the resource manager (made
    // on the first call when there is none; a program under test makes its
    // own).
    ObjectTypeSource& Types();
    // The types as the catalog describes them.
    TypeCatalog& Catalog() noexcept { return m_catalog; }

private:
    TempFolder m_folder;
    std::filesystem::path m_previous;
    ScopedEnvironment m_registry;
    TypeCatalog m_catalog;
    ObjectTypeSource* m_types = nullptr;
    bool m_ownsManager = false;
};
