/*
 * Writes the chosen parts into a temporary folder and makes it the working folder of the whole
 * process until destruction, while the resource manager waits for the first call to Types.
 */
#include "Support/ParkFolder.h"

#include <gtest/gtest.h>

#include "Base/ErrorStringTable.h"
#include "Rules/World.h"
#include "SamplePark/SampleResources.h"
#include "SamplePark/SampleTypes.h"
#include "World/ResourceManager.h"

ParkFolder::ParkFolder(uint32_t parts)
    : m_previous(std::filesystem::current_path()),
      m_registry("RUFKIN_REGISTRY", m_folder.HostPath(SamplePark::kRegistryFile).c_str())
{
    EXPECT_TRUE(SamplePark::Write(m_folder.Path(), parts));
    std::filesystem::current_path(m_folder.Path());
    // The program loads its messages at start-up; a process loads them once.
    if ((parts & SamplePark::kBase) && ErrorStringTable::Get().GetCount() == 0) {
        EXPECT_TRUE(ErrorStringTable::Get().Load(SamplePark::kMessageFile));
    }
    // Types find their classes when they are added.
    World::RegisterObjectClasses();
    SampleTypes::AddTo(m_catalog);
}

ObjectTypeSource& ParkFolder::Types()
{
    if (!m_types) {
        // Must be asked before Create, which would hide whether a manager already existed; one
        // that did is not destroyed here.
        m_ownsManager = !ResourceManager::Get();
        ResourceManager& manager = ResourceManager::Create();
        manager.GetDriveCache().AddPath(m_folder.HostPath(SampleResources::kFolder).c_str());
        m_types = &manager;
    }
    return *m_types;
}

ParkFolder::~ParkFolder()
{
    if (m_ownsManager)
        ResourceManager::Destroy();
    std::error_code error;
    // The error code overload keeps a failed restore from throwing out of the destructor.
    std::filesystem::current_path(m_previous, error);
}
