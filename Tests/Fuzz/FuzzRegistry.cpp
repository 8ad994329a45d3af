#include <string>

#include "Fuzz/FuzzInput.h"
#include "Plat/PlatRegistry.h"

// The registry stand-in's text file, asked for the values the program reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFileOnDisk(data, size, "-registry.ini");
    std::string value;
    const char* key = "HKEY_LOCAL_MACHINE\\Software\\Larkmount Interactive\\Rufkin-Tam\\Paths";
    for (const char* name : {"DiscRoot", "Levels", "", "x"})
        (void)PlatRegistry::ReadValue(path, key, name, value);
    return 0;
}
