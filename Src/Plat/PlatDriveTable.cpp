/*
 * Keeps one optional host folder per letter behind a single lock. Map, Unmap and Lookup first turn
 * the letter into an index with Slot; for anything but a letter the first two do nothing and
 * Lookup returns false.
 */
#include "Plat/PlatDriveTable.h"

#include <array>
#include <mutex>
#include <optional>

#include "Plat/PlatCaseFold.h"

namespace {

struct Table {
    std::mutex lock;
    std::array<std::optional<std::string>, 26> folders;
};

// Built on first use and never destroyed: files are opened from static
// constructors and destructors too.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

int Slot(char letter)
{
    const char lower = PlatCaseFold::ToLower(letter);
    // 'E' is folded to 'e' and gives 4; '1' gives -1.
    return (lower >= 'a' && lower <= 'z') ? lower - 'a' : -1;
}

}  // namespace

void PlatDriveTable::Map(char letter, const std::string& hostFolder)
{
    const int slot = Slot(letter);
    if (slot < 0)
        return;
    std::string folder = hostFolder;
    // The size test preserves the root: "/" stays as it is, while "/media/disc//" becomes
    // "/media/disc".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    table.folders[slot] = std::move(folder);
}

void PlatDriveTable::Unmap(char letter)
{
    const int slot = Slot(letter);
    if (slot < 0)
        return;
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    table.folders[slot].reset();
}

bool PlatDriveTable::Lookup(char letter, std::string& hostFolder)
{
    const int slot = Slot(letter);
    if (slot < 0)
        return false;
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    if (!table.folders[slot])
        return false;
    // Copied while the lock is held, so a later Map or Unmap does not affect the caller's string.
    hostFolder = *table.folders[slot];
    return true;
}
