/*
 * Detects a second running copy by trying an exclusive lock on a file named after the title. The
 * open descriptor is the lock: AnotherRunning keeps it on success, and Close or the destructor
 * releases it.
 */
#include "Plat/PlatSingleInstance.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char* Folder()
{
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && value[0] != '\0')
            return value;
    }
    return "/tmp";
}

}  // namespace

PlatSingleInstance::~PlatSingleInstance()
{
    Close();
}

std::string PlatSingleInstance::LockPath(std::string_view title)
{
    std::string path = Folder();
    if (path.back() != '/')
        path += '/';
    // A slash in the title would otherwise name a subfolder: "A/B" in /tmp becomes "/tmp/A_B_Map".
    for (char c : title)
        path += c == '/' ? '_' : c;
    path += "_Map";
    return path;
}

bool PlatSingleInstance::AnotherRunning(std::string_view title)
{
    // A lock this object still holds would conflict with the new descriptor and look like another
    // copy.
    Close();
    const std::string path = LockPath(title);
    // No link is followed: another user could otherwise make us create or
    // lock a file of theirs.
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    int result;
    do
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_descriptor = descriptor;
        return false;
    }
    // Only this error means that someone else holds the lock; other failures count as not running.
    const bool held = errno == EWOULDBLOCK;
    close(descriptor);
    return held;
}

void PlatSingleInstance::Close()
{
    if (m_descriptor >= 0) {
        close(m_descriptor);
        m_descriptor = -1;
    }
}
