#include "Fuzz/FuzzInput.h"
#include "Sys/NSysException.h"
#include "Sys/NSysRef.h"
#include "World/BaseObject.h"
#include "World/ResourceManager.h"

// A ".bobj" object type; the animations it names are found in no pack.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResourceManager::Create();
    MemTextFile file = FuzzFile(data, size, "Fuzz.bobj");
    NSysRef<BaseObject> type(new BaseObject);
    try {
        if (type->Read(&file)) {
            for (int32_t i = 0; i < type->GetAnimationCount(); ++i)
                (void)type->FindAnimation(type->GetAnimationId(i));
        }
    } catch (NSysException* exception) {
        exception->Delete();
    }
    return 0;
}
