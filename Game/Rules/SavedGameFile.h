#pragma once

#include <cstdint>
#include <functional>

#include "Sys/NSysString.h"

class NSysFile;
class NSysMemFile;

// The ".ssg" slots of the saves folder and the way a saved game reaches the
// disk and comes back: written whole under a temporary name and renamed over
// the slot only when every piece was written, so a failed save leaves the old
// slot as it was; read whole into memory, with a bound on its size, so that a
// load can check every piece before the running game changes.
class SavedGameFile {
public:
    static constexpr int32_t kQuickSlot = -1;
    static constexpr int32_t kSlots = 8;
    static constexpr uint32_t kDescriptionSize = 16;
    // Far above any real game (a few kilobytes); a bigger file is not ours.
    static constexpr uint32_t kMaxFileSize = 1u << 20;

    // "QuickSave.ssg" for the quick slot, "Game0.ssg" ... "Game7.ssg"; empty
    // for any other slot.
    static NSysString SlotName(int32_t slot);

    // The description field: the text up to its NUL, at most 16 bytes, then
    // zeros. False when the file fails.
    [[nodiscard]] static bool WriteDescription(NSysFile& file, const char* text);
    static bool SkipDescription(NSysFile& file);

    // Makes the folder when it is missing, opens the temporary file (deleting
    // a stale one and trying once more when it cannot be made), lets write
    // fill it and, when write returns true, renames it over the slot. On any
    // failure, an exception from write included, the temporary file is
    // removed and the answer is false.
    [[nodiscard]] static bool Write(const NSysString& folder, int32_t slot,
                                    const std::function<bool(NSysFile&)>& write);

    // The whole slot file in contents, positioned at its start; false, with
    // a log line, when it is missing, unreadable or larger than kMaxFileSize.
    [[nodiscard]] static bool Read(const NSysString& folder, int32_t slot, NSysMemFile& contents);
};
