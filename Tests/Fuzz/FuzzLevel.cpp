#include "Fuzz/FuzzInput.h"
#include "SamplePark/SampleTypes.h"
#include "Support/TypeCatalog.h"
#include "Sys/NSysDataDrive.h"
#include "World/WorldContainer.h"

// An area's level pack, loaded into a world over the sample park's types.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TypeCatalog* const catalog = [] {
        auto* made = new TypeCatalog;
        SampleTypes::AddTo(*made);
        return made;
    }();
    MemTextFile file = FuzzFile(data, size, "Level.res");
    NSysDataDrive pack;
    if (!pack.Attach(&file, 0))
        return 0;
    WorldContainer world(catalog);
    (void)world.LoadLevel(&pack);
    pack.Close();
    return 0;
}
