#include <string>

#include "Fuzz/FuzzInput.h"
#include "UI/PrefsFile.h"

// "Prefs.ini" read over a record: whatever the bytes, the switches read 0 or
// 1 and the volumes stay in the sliders' range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFileOnDisk(data, size, "-Prefs.ini");
    if (path.empty())
        return 0;
    PrefsRecord record;
    PrefsFile::Load(record, path.c_str());
    const auto inRange = [](int32_t volume) {
        return volume >= PrefsFile::kMinVolume && volume <= PrefsFile::kMaxVolume;
    };
    if (record.helpHints > 1 || record.shading > 1 || record.walking > 1 || record.shadows > 1 ||
        !inRange(record.musicVolume) || !inRange(record.effectsVolume))
        __builtin_trap();
    return 0;
}
