/*
 * Writes the input to a file on disk, loads it into a new handler and looks up the key of each
 * command number below kCommands.
 */
#include <string>

#include "Fuzz/FuzzInput.h"
#include "Shell/HotKeyHandler.h"

// "KeyMap.ini": the hot keys' table of commands and keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFileOnDisk(data, size, "-KeyMap.ini");
    if (path.empty())
        return 0;
    HotKeyHandler handler;
    handler.LoadKeyMap(path.c_str());
    for (int32_t command = 0; command < HotKeyHandler::kCommands; ++command)
        (void)handler.GetKey(command);
    return 0;
}
