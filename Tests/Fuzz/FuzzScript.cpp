#include "Fuzz/FuzzInput.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptWriter.h"

// A script document (settings, menus, key map, messages), then written back:
// whatever loads must also write.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemTextFile file = FuzzFile(data, size, "Fuzz.ini");
    NSysScript script;
    if (script.Load(&file))
        (void)NSysScriptWriter::Write(script.GetRoot());
    return 0;
}
