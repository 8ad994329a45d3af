#pragma once

#include <cstddef>
#include <cstdint>

class PlatByteReader;
class PlatByteWriter;

// One directory entry of a resource pack, 148 bytes on disk. Entry files hold
// a pointer to their entry, so the drive keeps every entry at one address for
// its whole life (the directory sorts and grows by pointer).
struct NSysDataDriveEntry {
    static constexpr size_t kDiskSize = 148;
    static constexpr size_t kNameSize = 128;
    // Only entries in this state can be opened for reading.
    static constexpr uint32_t kStateReady = 0;

    uint32_t state = kStateReady;
    // A Windows FILETIME: 100 ns units since 1 January 1601 (UTC).
    uint64_t timeStamp = 0;
    // Relative to the start of the pack.
    uint32_t offset = 0;
    uint32_t size = 0;
    // Always NUL-terminated; at most kNameSize - 1 characters.
    char name[kNameSize] = {};

    // Reads one entry; a name without a NUL is cut to 127 characters.
    void Read(PlatByteReader& reader) noexcept;
    // Writes one entry: the name, then zeros to the end of its field.
    void Write(PlatByteWriter& writer) const;
    // False for a name of kNameSize characters or more, which cannot be stored.
    bool SetName(const char* text) noexcept;
};
