/*
 * Puts crash output on disk or on an open descriptor with plain system calls. Append opens the
 * file, passes the bytes to WriteAll and syncs.
 */
#include "Plat/PlatCrashFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace PlatCrashFile {

bool WriteAll(int descriptor, const char* data, size_t size) noexcept
{
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // After a short write the loop goes on with the rest: 60 of 100 bytes taken leaves 40.
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool Append(const char* path, const char* data, size_t size) noexcept
{
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    bool written = WriteAll(descriptor, data, size);
    // fsync stands first in the expression so that it runs even when WriteAll failed, keeping
    // whatever part was written.
    written = fsync(descriptor) == 0 && written;
    close(descriptor);
    return written;
}

}  // namespace PlatCrashFile
