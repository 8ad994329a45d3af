/*
 * Turns Windows-form names into host paths and runs POSIX calls on them, and wraps the calls that
 * work on open descriptors. Open, OpenStream, Exists and Remove hand their system call as a lambda
 * to OnHostPath, which resolves the name, runs the call and deals with stale folder listings.
 * Rename has two names to resolve, so it runs its own loop of the same shape. Replace is built
 * from the other methods: it fills a temporary file, syncs and closes it, then renames it over the
 * target.
 */
#include "Plat/PlatHostFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Plat/PlatFolderCache.h"
#include "Plat/PlatHostPath.h"

namespace {

int ResolveName(const char* name, bool forCreate, std::string& hostPath)
{
    return forCreate ? PlatHostPath::ResolveForCreate(name, hostPath) : PlatHostPath::Resolve(name, hostPath);
}

// Runs call (host path -> error number) on the host path of name. When the
// file is gone, the cached listings on its way may be stale: drop them and
// try once more if the name now leads elsewhere.
template <typename Call>
int OnHostPath(const char* name, bool forCreate, Call call)
{
    std::string hostPath;
    if (const int error = ResolveName(name, forCreate, hostPath))
        return error;
    // The call reports its outcome as a return value, so nothing here depends on errno surviving
    // the cache work below.
    const int error = call(hostPath);
    if (error != ENOENT)
        return error;
    PlatFolderCache::Forget(hostPath);
    std::string again;
    // Suppose an old listing spelled the file "Save.dat" and another program has since renamed it
    // "SAVE.DAT": the fresh listing gives a different path, worth one more call. The same path
    // again means that the file really is missing.
    if (ResolveName(name, forCreate, again) != 0 || again == hostPath)
        return ENOENT;
    return call(again);
}

int SeekWhence(int origin)
{
    switch (origin) {
    case PlatHostFile::kBegin:
        return SEEK_SET;
    case PlatHostFile::kCurrent:
        return SEEK_CUR;
    case PlatHostFile::kEnd:
        return SEEK_END;
    default:
        // Not a valid origin; Seek turns it into EINVAL before calling lseek.
        return -1;
    }
}

bool IsFolder(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

PlatResult<int> PlatHostFile::Open(const char* name, unsigned flags)
{
    const unsigned access = flags & 3;
    int oflags = O_CLOEXEC | (access == kWrite ? O_WRONLY : access == kReadWrite ? O_RDWR : O_RDONLY);
    const bool create = (flags & kCreate) != 0;
    if (create)
        oflags |= O_CREAT;
    if (flags & kTruncate)
        oflags |= O_TRUNC;

    int fd = -1;
    // The lambda may run twice, so fd is set afresh by each run and holds the last result when
    // OnHostPath returns.
    const int error = OnHostPath(name, create, [&](const std::string& hostPath) {
        do
            fd = open(hostPath.c_str(), oflags, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return errno;
        // O_CREAT does not tell whether the file is new, so one that existed already is noted as
        // well.
        if (create)
            PlatFolderCache::NoteCreated(hostPath);
        // The host opens a folder for reading without complaint, so the check has to be made on
        // the descriptor. It is closed and reset to -1, leaving the caller nothing to release.
        if (IsFolder(fd)) {
            close(fd);
            fd = -1;
            return EISDIR;
        }
        return 0;
    });
    return {fd, error};
}

PlatResult<int64_t> PlatHostFile::Read(int fd, void* buffer, size_t count)
{
    ssize_t done;
    do
        done = read(fd, buffer, count);
    while (done < 0 && errno == EINTR);
    if (done < 0)
        return {0, errno};
    return {done, 0};
}

PlatResult<int64_t> PlatHostFile::Write(int fd, const void* buffer, size_t count)
{
    const char* bytes = static_cast<const char*>(buffer);
    size_t written = 0;
    while (written < count) {
        const ssize_t done = write(fd, bytes + written, count - written);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            // The bytes already written are reported along with the error: if 4096 of 10000 went
            // out before the disk filled up, the result is 4096 with ENOSPC.
            return {static_cast<int64_t>(written), errno};
        }
        if (done == 0)
            break;
        written += static_cast<size_t>(done);
    }
    return {static_cast<int64_t>(written), 0};
}

PlatResult<int64_t> PlatHostFile::Seek(int fd, int64_t offset, int origin)
{
    const int whence = SeekWhence(origin);
    if (whence < 0)
        return {-1, EINVAL};
    const off_t position = lseek(fd, offset, whence);
    if (position < 0)
        return {-1, errno};
    return {position, 0};
}

int PlatHostFile::Close(int fd)
{
    // Not retried: the descriptor is released even when close is interrupted.
    return close(fd) == 0 ? 0 : errno;
}

PlatResult<int> PlatHostFile::Duplicate(int fd)
{
    // The lowest free descriptor number is used, and the close-on-exec flag is set in the same
    // step, as a plain dup would leave it off.
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return {copy, copy < 0 ? errno : 0};
}

int PlatHostFile::Truncate(int fd, int64_t length)
{
    int done;
    do
        done = ftruncate(fd, length);
    while (done < 0 && errno == EINTR);
    return done == 0 ? 0 : errno;
}

int PlatHostFile::Sync(int fd)
{
    int done;
    do
        done = fsync(fd);
    while (done < 0 && errno == EINTR);
    return done == 0 ? 0 : errno;
}

PlatResult<FILE*> PlatHostFile::OpenStream(const char* name, const char* mode)
{
    std::string hostMode;
    for (const char* c = mode; *c; ++c)
        if (*c != 't')
            hostMode += *c;
    hostMode += 'e';  // close on exec
    // The first letter decides: "r+" needs an existing file, while "w" and "a" may resolve to a
    // name that is not there yet.
    const bool create = mode[0] == 'w' || mode[0] == 'a';

    FILE* stream = nullptr;
    const int error = OnHostPath(name, create, [&](const std::string& hostPath) {
        do
            stream = fopen(hostPath.c_str(), hostMode.c_str());
        while (!stream && errno == EINTR);
        if (!stream)
            return errno;
        if (create)
            PlatFolderCache::NoteCreated(hostPath);
        if (IsFolder(fileno(stream))) {
            fclose(stream);
            stream = nullptr;
            return EISDIR;
        }
        return 0;
    });
    return {stream, error};
}

PlatHostFile::Kind PlatHostFile::Exists(const char* name)
{
    Kind kind = Kind::kNone;
    // The error number is dropped: whatever fails, be it a missing name or a folder that may not
    // be searched, leaves kind at kNone.
    OnHostPath(name, false, [&](const std::string& hostPath) {
        struct stat info;
        if (stat(hostPath.c_str(), &info) != 0)
            return errno;
        kind = S_ISDIR(info.st_mode) ? Kind::kFolder : Kind::kFile;
        return 0;
    });
    return kind;
}

int PlatHostFile::Remove(const char* name)
{
    return OnHostPath(name, false, [](const std::string& hostPath) {
        if (unlink(hostPath.c_str()) != 0)
            return errno;
        PlatFolderCache::NoteRemoved(hostPath);
        return 0;
    });
}

int PlatHostFile::Rename(const char* from, const char* to)
{
    std::string fromPath, toPath;
    // The first pass uses the cached listings and the second runs after both paths' listings were
    // dropped. ENOENT may come from either side, so both names are resolved again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string source, target;
        if (const int error = PlatHostPath::Resolve(from, source))
            return error;
        if (const int error = PlatHostPath::ResolveForCreate(to, target))
            return error;
        // Fresh listings led to the same two paths, so another rename would fail in the same way.
        if (attempt == 1 && source == fromPath && target == toPath)
            break;
        if (rename(source.c_str(), target.c_str()) == 0) {
            PlatFolderCache::NoteRenamed(source, target);
            return 0;
        }
        // Other errors do not point to a stale spelling and go straight back, before Forget can
        // disturb errno.
        if (errno != ENOENT)
            return errno;
        PlatFolderCache::Forget(source);
        PlatFolderCache::Forget(target);
        fromPath = std::move(source);
        toPath = std::move(target);
    }
    return ENOENT;
}

std::string PlatHostFile::TempName(const char* name)
{
    return std::string(name) + ".tmp";
}

int PlatHostFile::Replace(const char* name, const void* data, size_t size)
{
    const std::string temporary = TempName(name);
    const PlatResult<int> opened = Open(temporary.c_str(), kWrite | kCreate | kTruncate);
    if (!opened.Ok())
        return opened.error;
    const PlatResult<int64_t> written = Write(opened.value, data, size);
    // Write can stop early without an error; that still counts as a failure here, or a cut-off
    // file would replace the good one.
    int error = written.Ok() ? (written.value == static_cast<int64_t>(size) ? 0 : EIO) : written.error;
    // Sync and Close run even after a failed write, so the descriptor is released on each path.
    // The test on error keeps the first failure from being overwritten by a later one.
    if (const int synced = Sync(opened.value); error == 0)
        error = synced;
    if (const int closed = Close(opened.value); error == 0)
        error = closed;
    // Reached without an error only when the whole content was written, synced and closed; until
    // this rename the old file is untouched.
    if (error == 0)
        error = Rename(temporary.c_str(), name);
    if (error != 0)
        Remove(temporary.c_str());
    return error;
}
