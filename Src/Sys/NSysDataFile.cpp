/*
 * Presents one pack entry as a file of its own. Open gets a drive from the cache, and the drive
 * attaches this object to an entry; from then on positions count from the entry's start. The pack
 * file has one position shared by the drive's entries, so Read and Write place it anew before each
 * transfer. Closing goes through the drive, which takes over a writer's data end.
 */
#include "Sys/NSysDataFile.h"

#include <algorithm>
#include <limits>

#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataDriveCache.h"
#include "Sys/NSysDataDriveEntry.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysPathList.h"

NSysDataFile::NSysDataFile() : m_cache(&NSysDataDriveCache::GetDefault()) {}

NSysDataFile::~NSysDataFile()
{
    // The drive lists this object by raw pointer, so it must be taken off before it dies.
    if (m_open)
        m_drive->DetachFile(this);
}

int32_t NSysDataFile::GetPosition()
{
    CheckOpen();
    return m_position;
}

bool NSysDataFile::Open(const char* name, uint32_t flags, NSysFileException* /*record*/)
{
    Close();
    NSysString path(name);
    NSysString member;
    NSysDataDrive* drive = m_cache->GetDrive(path, member);
    if (!(flags & modeCreate))
        return drive && drive->OpenEntry(member, this);
    if (!drive) {
        // A new, empty pack in the first folder the cache searches; only a
        // cache without folders makes it in the working folder.
        const NSysPathList& folders = m_cache->GetPathList();
        NSysString where = folders.GetCount() > 0 ? folders.GetPath(0) : NSysString();
        where += path;
        // The new pack is closed before the cache opens the same file through a drive of its own.
        NSysDataDrive created;
        if (created.Create(where))
            created.Close();
        // GetDrive rewrote path to the pack name, so the second lookup must start from the full
        // name again.
        path = name;
        drive = m_cache->GetDrive(path, member);
    }
    return drive && drive->CreateEntry(member, this, nullptr);
}

NSysFile* NSysDataFile::Duplicate()
{
    return nullptr;
}

int32_t NSysDataFile::Seek(int32_t offset, int32_t origin)
{
    CheckOpen();
    const int64_t size = m_entry->size;
    int64_t target;
    switch (origin) {
    case begin:
        target = uint32_t(offset);  // a negative offset is far beyond the end
        break;
    case current:
        target = int64_t(m_position) + offset;
        break;
    case end:
        if (offset > 0)
            return -1;
        target = size + offset;
        break;
    default:
        return m_position;
    }
    // The end itself is allowed: with size 100, -10 from the end gives 90 and 0 gives 100, while
    // 101 is refused and the position stays.
    if (target < 0 || target > size)
        return -1;
    m_position = int32_t(target);
    return m_position;
}

int32_t NSysDataFile::SetLength(int32_t /*length*/)
{
    return -1;
}

int32_t NSysDataFile::GetLength()
{
    CheckOpen();
    return int32_t(m_entry->size);
}

uint32_t NSysDataFile::Read(void* buffer, uint32_t count)
{
    CheckOpen();
    if (m_mode != kModeRead || uint32_t(m_position) >= m_entry->size)
        return 0;
    // At position 90 of 100, a request for 50 bytes is cut to 10, so a read never runs into the
    // next entry.
    count = std::min(count, m_entry->size - uint32_t(m_position));
    if (count == 0 || !SeekPack())
        return 0;
    // A truncated pack delivers fewer bytes: only those count.
    const uint32_t read = m_drive->GetFile()->Read(buffer, count);
    m_position += int32_t(read);
    return read;
}

uint32_t NSysDataFile::Write(const void* buffer, uint32_t count)
{
    CheckOpen();
    if (m_mode != kModeWrite || count == 0)
        return 0;
    // Summed in 64 bits and checked before writing, so a block that would pass the 32-bit limit is
    // refused whole.
    const int64_t end = int64_t(m_drive->GetBase()) + m_entry->offset + m_position + count;
    if (end > std::numeric_limits<int32_t>::max() || !SeekPack())
        NSysFileException::Throw(NSysFileException::diskFull, -1, m_drive->GetFileName());
    const uint32_t written = m_drive->GetFile()->Write(buffer, count);
    m_position += int32_t(written);
    // Writing after a seek back overwrites: the entry only grows past its end.
    m_entry->size = std::max(m_entry->size, uint32_t(m_position));
    m_drive->MarkChanged();
    return written;
}

void NSysDataFile::CloseNoThrow() {}

void NSysDataFile::Flush() {}

void NSysDataFile::Close()
{
    if (!m_open)
        return;
    // Detach before Forget: the drive still needs the mode and entry to set its data end.
    m_drive->DetachFile(this);
    Forget();
}

bool NSysDataFile::SetCache(NSysDataDriveCache* cache)
{
    if (!cache)
        return false;
    // Takes effect at the next Open; an entry already open keeps its drive.
    m_cache = cache;
    return true;
}

void NSysDataFile::AttachEntry(NSysDataDrive* drive, NSysDataDriveEntry* entry, uint32_t mode) noexcept
{
    m_open = true;
    m_drive = drive;
    m_entry = entry;
    m_mode = mode;
    m_position = 0;
}

// The drive calls this too when it closes, so later reads throw instead of following stale
// pointers.
void NSysDataFile::Forget() noexcept
{
    m_open = false;
    m_drive = nullptr;
    m_entry = nullptr;
    m_mode = 0;
    m_position = 0;
}

void NSysDataFile::CheckOpen() const
{
    if (!m_open)
        NSysFileException::Throw(NSysFileException::invalidFile, -1, m_fileName);
}

bool NSysDataFile::SeekPack()
{
    // Base 0, entry offset 12 and position 5 give pack position 17.
    const int64_t position = int64_t(m_drive->GetBase()) + m_entry->offset + m_position;
    if (position > std::numeric_limits<int32_t>::max())
        return false;
    return m_drive->GetFile()->Seek(int32_t(position), begin) == position;
}
