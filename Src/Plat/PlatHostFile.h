#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "Plat/PlatResult.h"

// File calls on Windows-form names (see PlatHostPath) and on descriptors. Each
// returns its result and the OS error number, retries calls that a signal
// interrupted, and keeps the folder cache in step with what it creates, removes
// and renames. A call that meets ENOENT on a path found through the cache drops
// those listings and resolves the name once more.
class PlatHostFile {
public:
    // Open flags: one access value, optionally with kCreate and kTruncate.
    static constexpr unsigned kRead = 0;
    static constexpr unsigned kWrite = 1;
    static constexpr unsigned kReadWrite = 2;
    static constexpr unsigned kCreate = 0x100;
    static constexpr unsigned kTruncate = 0x200;

    // Seek origins.
    static constexpr int kBegin = 0;
    static constexpr int kCurrent = 1;
    static constexpr int kEnd = 2;

    enum class Kind { kNone, kFile, kFolder };

    // A descriptor (not inherited by child programs; created files get 0666
    // under the umask). A folder is not a file: EISDIR.
    static PlatResult<int> Open(const char* name, unsigned flags);
    // One read of at most count bytes: fewer at the end of the file.
    static PlatResult<int64_t> Read(int fd, void* buffer, size_t count);
    // Writes on until every byte is written, an error stops it (value = bytes
    // written before it) or a write makes no progress (value < count, error 0).
    static PlatResult<int64_t> Write(int fd, const void* buffer, size_t count);
    static PlatResult<int64_t> Seek(int fd, int64_t offset, int origin);
    static int Close(int fd);
    static PlatResult<int> Duplicate(int fd);
    static int Truncate(int fd, int64_t length);
    static int Sync(int fd);

    // A stream with a C mode text ("r", "w+", "ab", ...); a 't' is dropped, as
    // the host has no text mode. "w" and "a" create, reusing a case twin.
    static PlatResult<FILE*> OpenStream(const char* name, const char* mode);

    static Kind Exists(const char* name);
    static int Remove(const char* name);
    // Replaces an existing target, so a file written under TempName(name) and
    // renamed to name is saved whole or not at all.
    static int Rename(const char* from, const char* to);
    static std::string TempName(const char* name);
    // Writes size bytes to TempName(name), syncs and renames it over name, so
    // an old file is replaced whole or kept; the temporary file goes again
    // when any step fails. 0, or the first OS error (EIO for a short write).
    static int Replace(const char* name, const void* data, size_t size);
};
