#pragma once

#include <array>
#include <cstdint>

#include "UI/PrefsRecord.h"

// "Prefs.ini" in the working folder: the 12 bytes of a PrefsRecord, little-
// endian, no header.
class PrefsFile {
public:
    static constexpr const char* kFile = "Prefs.ini";
    static constexpr uint32_t kSize = 12;
    static constexpr int32_t kMinVolume = 0;
    static constexpr int32_t kMaxVolume = 127;
    using Bytes = std::array<uint8_t, kSize>;

    // Reads the file over the record: bytes the file lacks keep the record's
    // (a missing file keeps it all), a switch reads non-zero as 1 and the
    // volumes are held to kMinVolume-kMaxVolume.
    static void Load(PrefsRecord& record, const char* name = kFile);
    // Writes a temporary file and renames it over the old one, so a failure
    // (logged once) leaves the old file as it was. False on failure.
    [[nodiscard]] static bool Save(const PrefsRecord& record, const char* name = kFile);

    static Bytes Encode(const PrefsRecord& record);
    static PrefsRecord Decode(const Bytes& bytes);
};
