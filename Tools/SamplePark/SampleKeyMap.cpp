/*
 * Turns the table of scan codes into the key map script, writes it, and verifies it by loading it
 * through the game's own handler. A command's number is its index in the table, so inserting a key
 * in the middle rebinds every command after it.
 */
#include "SamplePark/SampleKeyMap.h"

#include <fstream>

#include "Shell/HotKeyHandler.h"
#include "Sys/NSysLog.h"

std::string SampleKeyMap::Text()
{
    std::string text = "// The sample park's hot keys: {command, key} with DirectInput scan codes.\n";
    text += std::string(HotKeyHandler::kKeyMapTable) + " =\n{\n";
    for (size_t command = 0; command < kKeys.size(); ++command) {
        text += "    {" + std::to_string(command) + ", " + std::to_string(kKeys[command]) + "}";
        // The last pair, {13, 20}, takes no comma.
        text += command + 1 < kKeys.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

bool SampleKeyMap::Write(const std::string& folder)
{
    const std::string path = folder + "/" + kFile;
    std::ofstream file(path, std::ios::binary);
    file << Text();
    file.close();
    // Tested after closing, since buffered output may fail only then; a failed open shows up here
    // too.
    if (!file) {
        NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> SampleKeyMap::Check(const std::string& folder)
{
    HotKeyHandler handler;
    handler.LoadKeyMap((folder + "/" + kFile).c_str());
    std::vector<std::string> problems;
    for (size_t command = 0; command < kKeys.size(); ++command) {
        if (handler.GetKey(int32_t(command)) != kKeys[command])
            problems.push_back(std::string(kFile) + ": command " + std::to_string(command) + " is bound to key " +
                               std::to_string(handler.GetKey(int32_t(command))));
    }
    return problems;
}
