#pragma once

#include <filesystem>
#include <string>

#include "SamplePark/TypeCatalog.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

// The sample park installed for one test: written into a folder of its own,
// which is the working folder while the object lives (the game finds its
// levels, saves and messages under ".\"), with its registry file as the
// registry, and the park's object types in a catalog for the game's worlds.
class ParkFolder {
public:
    ParkFolder();
    ~ParkFolder();
    ParkFolder(const ParkFolder&) = delete;
    ParkFolder& operator=(const ParkFolder&) = delete;

    const TempFolder& Folder() const noexcept { return m_folder; }
    TypeCatalog& Types() noexcept { return m_types; }

private:
    TempFolder m_folder;
    std::filesystem::path m_previous;
    ScopedEnvironment m_registry;
    TypeCatalog m_types;
};
