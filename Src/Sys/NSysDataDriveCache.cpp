#include "Sys/NSysDataDriveCache.h"

#include "Plat/PlatCaseFold.h"
#include "Plat/PlatHostFile.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysLog.h"

namespace {

uint32_t Now()
{
    return static_cast<uint32_t>(NSysGetTime());
}

}  // namespace

NSysDataDriveCache::NSysDataDriveCache(uint32_t limit) : m_limit(limit) {}

NSysDataDriveCache::~NSysDataDriveCache()
{
    CloseAll();
}

NSysDataDriveCache& NSysDataDriveCache::GetDefault()
{
    static NSysDataDriveCache cache(kDefaultLimit);
    return cache;
}

NSysDataDrive* NSysDataDriveCache::GetDrive(NSysString& path, NSysString& member)
{
    const NSysString requested = path;
    member.Empty();
    if (!m_map(path, member)) {
        // The whole path names a member of the default pack.
        member = requested;
        path = m_defaultPackName;
    }
    // No pack name, no pack: the name alone would find the working folder.
    if (path.IsEmpty())
        return nullptr;
    for (NSysDataDriveCacheEntry& entry : m_entries) {
        if (entry.drive && PlatCaseFold::Equal(entry.packName, path)) {
            entry.lastUse = Now();
            return entry.drive.get();
        }
    }
    NSysString fullPath;
    // A folder of that name holds loose files, which the caller opens itself.
    if (!m_folders.FindFile(path, fullPath) || PlatHostFile::Exists(fullPath) == PlatHostFile::Kind::kFolder)
        return nullptr;
    auto drive = std::make_unique<NSysDataDrive>();
    if (!drive->Open(fullPath, NSysDataDrive::kModeWrite)) {
        NSysLog("NORVO: DataDrive: Unable to open data drive.\n");
        return nullptr;
    }
    if (uint32_t(m_entries.GetSize()) >= m_limit)
        EvictIdle();  // the cache grows beyond its limit when nothing is idle
    NSysDataDriveCacheEntry entry;
    entry.packName = path;
    entry.lastUse = Now();
    entry.drive = std::move(drive);
    return m_entries[m_entries.Add(std::move(entry))].drive.get();
}

void NSysDataDriveCache::EvictIdle()
{
    const uint32_t now = Now();
    for (int32_t i = m_entries.GetSize() - 1; i >= 0; --i) {
        const NSysDataDriveCacheEntry& entry = m_entries[i];
        if (entry.drive && entry.drive->GetOpenFileCount() == 0 && now - entry.lastUse > m_idleTime)
            m_entries.RemoveAt(i);  // the drive's destructor closes it
    }
}

void NSysDataDriveCache::CloseAll()
{
    m_entries.RemoveAll();
}

bool NSysDataDriveCache::SplitPath(NSysString& path, NSysString& member)
{
    const int32_t slash = path.Find('/');
    if (slash < 0 || slash + 1 >= path.GetLength())
        return false;
    member = path.Right(path.GetLength() - slash - 1);
    path = path.Left(slash);
    path += ".res";
    return true;
}
