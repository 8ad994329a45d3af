#include "Support/ParkFolder.h"

#include <gtest/gtest.h>

#include "Rules/World.h"
#include "SamplePark/SamplePark.h"
#include "SamplePark/SampleTypes.h"
#include "Base/ErrorStringTable.h"

ParkFolder::ParkFolder()
    : m_previous(std::filesystem::current_path()),
      m_registry("RUFKIN_REGISTRY", m_folder.HostPath(SamplePark::kRegistryFile).c_str())
{
    EXPECT_TRUE(SamplePark::Write(m_folder.Path()));
    std::filesystem::current_path(m_folder.Path());
    // The program loads its messages at start-up; a process loads them once.
    if (ErrorStringTable::Get().GetCount() == 0) {
        EXPECT_TRUE(ErrorStringTable::Get().Load(SamplePark::kMessageFile));
    }
    // Types find their classes when they are added.
    World::RegisterObjectClasses();
    SampleTypes::AddTo(m_types);
}

ParkFolder::~ParkFolder()
{
    std::error_code error;
    std::filesystem::current_path(m_previous, error);
}
