#pragma once

#include <string>
#include <string_view>

// Listings of host folders, keyed by the host path of the folder ("" is the
// working folder), for matching names without regard to case. Several threads
// open files, so every call takes the cache's lock. Listings go stale when
// other programs change a folder; callers that meet a missing file drop the
// listings along its path with Forget and resolve again.
class PlatFolderCache {
public:
    // The spelling in folder of the entry named name: the exact entry when
    // there is one, else the byte-wise smallest entry that differs only in case.
    // A name missing from a cached listing re-reads the folder once.
    // Returns 0, ENOENT, or the error of reading the folder.
    static int Find(const std::string& folder, std::string_view name, std::string& spelling);

    // Keeps cached listings in step with our own changes (host paths).
    static void NoteCreated(const std::string& hostPath);
    static void NoteRemoved(const std::string& hostPath);
    static void NoteRenamed(const std::string& fromHostPath, const std::string& toHostPath);

    // Drops the listings of every folder along hostPath, and of hostPath itself.
    static void Forget(const std::string& hostPath);
    static void Clear();
};
