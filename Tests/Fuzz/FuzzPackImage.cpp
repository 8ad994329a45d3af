#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxImage.h"
#include "Sys/NSysException.h"
#include "Sys/NSysMemPools.h"
#include "Sys/NSysRef.h"
#include "World/PackImage.h"

// An image entry of a pack: a native image file or a "PACK" zlib wrapper.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemTextFile file = FuzzFile(data, size, "Fuzz.img");
    try {
        NSysRef<NGfxImage> image(PackImage::Read(file, NSysMemPools::kHeapPool));
    } catch (NSysException* exception) {
        exception->Delete();
    }
    return 0;
}
