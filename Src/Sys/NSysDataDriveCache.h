#pragma once

#include <cstdint>

#include "Sys/NSysArray.h"
#include "Sys/NSysDataDriveCacheEntry.h"
#include "Sys/NSysPathList.h"
#include "Sys/NSysString.h"

class NSysDataDrive;

// Maps resource paths ("levels/x/y") to open packs found in its folders, and
// keeps packs open so that repeated loads open no file. When it holds its
// limit of packs, those idle for more than 300 ms without an open entry are
// closed before another one opens.
class NSysDataDriveCache {
public:
    // Rewrites path into a pack file name and fills member; false when the
    // path names no pack. Both strings may grow.
    using MapFunction = bool (*)(NSysString& path, NSysString& member);

    static constexpr uint32_t kDefaultLimit = 20;
    static constexpr uint32_t kIdleTime = 300;

    explicit NSysDataDriveCache(uint32_t limit = kDefaultLimit);
    // Closes every pack; failures are logged.
    virtual ~NSysDataDriveCache();
    NSysDataDriveCache(const NSysDataDriveCache&) = delete;
    NSysDataDriveCache& operator=(const NSysDataDriveCache&) = delete;

    // The engine's cache (limit 20), made on first use; data files use it
    // unless given another.
    static NSysDataDriveCache& GetDefault();

    void AddPath(const char* folder) { m_folders.AddPath(folder); }
    NSysPathList& GetPathList() noexcept { return m_folders; }

    // Maps path (rewritten to the pack name) and answers the pack's drive, or
    // null when the pack is not found or cannot be opened.
    virtual NSysDataDrive* GetDrive(NSysString& path, NSysString& member);
    // Closes every pack without an open entry that was last used more than
    // the idle time ago.
    void EvictIdle();
    void CloseAll();
    int32_t GetCount() const noexcept { return m_entries.GetSize(); }

    // The default mapping: "a/b/c" is the pack "a.res" and its member "b/c";
    // false without a "/" or with nothing behind the first one.
    static bool SplitPath(NSysString& path, NSysString& member);
    void SetMapFunction(MapFunction function) noexcept { m_map = function; }
    MapFunction GetMapFunction() const noexcept { return m_map; }
    // The pack in which paths that the mapping refuses are looked up, whole;
    // empty (none) at first.
    void SetDefaultPackName(const char* name) { m_defaultPackName = name; }

private:
    uint32_t m_limit;
    uint32_t m_idleTime = kIdleTime;
    NSysString m_defaultPackName;
    NSysPathList m_folders;
    MapFunction m_map = &SplitPath;
    NSysArray<NSysDataDriveCacheEntry> m_entries;
};
