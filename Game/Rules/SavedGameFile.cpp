/*
 * Maps slot numbers to file names and moves whole saved games between the disk and the caller's
 * streams. Saving runs in a fixed order: the callback fills a temporary file, the file is synced
 * and closed, and then it is renamed over the slot; a failure in these steps ends in the one
 * cleanup at the bottom. Loading gathers the file in a local buffer and touches the caller's
 * memory file only once the full length has arrived.
 */
#include "Rules/SavedGameFile.h"

#include <array>
#include <cstring>
#include <string>

#include "Plat/PlatHostFile.h"
#include "Plat/PlatHostFolder.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysNoThrow.h"

namespace {

constexpr uint32_t kWriteFlags = NSysFile::modeCreate | NSysFile::modeWrite | NSysFile::typeBinary;

}  // namespace

NSysString SavedGameFile::SlotName(int32_t slot)
{
    if (slot == kQuickSlot)
        return "QuickSave.ssg";
    if (slot < 0 || slot >= kSlots)
        return NSysString();
    // One character holds the digit, so slot 3 gives '3' and "Game3.ssg"; this works while kSlots
    // is at most 10.
    const char name[] = {'G', 'a', 'm', 'e', static_cast<char>('0' + slot), '.', 's', 's', 'g', '\0'};
    return name;
}

bool SavedGameFile::WriteDescription(NSysFile& file, const char* text)
{
    std::array<char, kDescriptionSize> field{};
    // A text of 16 characters or more fills the field and leaves no NUL in it. "Manor" copies 5
    // bytes and keeps 11 zeros; a null text writes 16 zeros.
    if (text)
        std::memcpy(field.data(), text, strnlen(text, field.size()));
    return NSysNoThrow([&] { return file.Write(field.data(), kDescriptionSize) == kDescriptionSize; });
}

bool SavedGameFile::SkipDescription(NSysFile& file)
{
    // The bytes are read and dropped rather than seeked over, so a file that ends inside the field
    // is noticed here.
    std::array<char, kDescriptionSize> field{};
    return NSysNoThrow([&] { return file.Read(field.data(), kDescriptionSize) == kDescriptionSize; });
}

bool SavedGameFile::Write(const NSysString& folder, int32_t slot, const std::function<bool(NSysFile&)>& write)
{
    const NSysString name = SlotName(slot);
    if (name.IsEmpty())
        return false;
    if (const int error = PlatHostFolder::Create(folder)) {
        NSysLog("Couldn't make the saves folder %s (error %d)\n", static_cast<const char*>(folder), error);
        return false;
    }
    // No separator is put between the two, so folder has to end with its own.
    const NSysString path = folder + name;
    const std::string temporary = PlatHostFile::TempName(path);

    NSysFile file;
    if (!file.Open(temporary.c_str(), kWriteFlags, nullptr)) {
        NSysFile::Remove(temporary.c_str());
        if (!file.Open(temporary.c_str(), kWriteFlags, nullptr)) {
            NSysLog("Couldn't create the saved game %s\n", static_cast<const char*>(path));
            return false;
        }
    }
    // The create flag truncates a stale temporary file.
    const bool written = NSysNoThrow([&] { return write(file); });
    // The sync needs the open descriptor, so it comes before the close. When write failed it is
    // skipped and error stays 0, which keeps the log line below for sync and rename failures.
    int error = written ? PlatHostFile::Sync(file.GetDescriptor()) : 0;
    file.CloseNoThrow();
    if (written && error == 0 && (error = PlatHostFile::Rename(temporary.c_str(), path)) == 0)
        return true;
    // A piece that failed has logged itself; a refusal of the disk (the
    // slot's name taken by a folder, say) would otherwise pass unseen.
    if (error != 0)
        NSysLog("Couldn't write the saved game %s (error %d)\n", static_cast<const char*>(path), error);
    NSysFile::Remove(temporary.c_str());
    return false;
}

bool SavedGameFile::Read(const NSysString& folder, int32_t slot, NSysMemFile& contents)
{
    const NSysString name = SlotName(slot);
    if (name.IsEmpty())
        return false;
    const NSysString path = folder + name;
    NSysFile file;
    if (!file.Open(path, NSysFile::modeRead | NSysFile::typeBinary, nullptr))
        return false;
    const bool read = NSysNoThrow([&] {
        const int32_t length = file.GetLength();
        // The negative test comes first because the cast would turn -1 into a huge size. The bound
        // is inclusive: 1048576 bytes load, 1048577 do not, and nothing is allocated for them.
        if (length < 0 || static_cast<uint32_t>(length) > kMaxFileSize) {
            NSysLog("Saved game %s is larger than %u bytes\n", static_cast<const char*>(path), kMaxFileSize);
            return false;
        }
        std::string bytes(static_cast<size_t>(length), '\0');
        const uint32_t size = static_cast<uint32_t>(length);
        if (file.Read(bytes.data(), size) != size)
            return false;
        // Emptying first keeps the tail of a longer earlier game from surviving behind a shorter
        // one.
        contents.SetLength(0);
        contents.Seek(0, NSysFile::begin);
        contents.Write(bytes.data(), size);
        contents.Seek(0, NSysFile::begin);
        return true;
    });
    file.CloseNoThrow();
    return read;
}
