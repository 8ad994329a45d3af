#pragma once

#include <string>
#include <string_view>

// Tells whether another copy of the program runs: each copy holds an
// exclusive lock on a file named after the title for as long as it lives.
// The lock file is closed, never deleted, so that no copy can remove the
// file another copy has locked.
class PlatSingleInstance {
public:
    PlatSingleInstance() = default;
    PlatSingleInstance(const PlatSingleInstance&) = delete;
    PlatSingleInstance& operator=(const PlatSingleInstance&) = delete;
    ~PlatSingleInstance();

    // Takes the lock of `title`; true when another holder has it. A lock
    // file that cannot be opened (a link in its place, no rights) counts as
    // "not running", so the program still starts. Each object opens the file
    // itself, so two objects in one process conflict like two processes.
    bool AnotherRunning(std::string_view title);

    // Releases the lock.
    void Close();

    // "<title>_Map" with '/' as '_', in $XDG_RUNTIME_DIR, else in $TMPDIR,
    // else in "/tmp".
    static std::string LockPath(std::string_view title);

private:
    int m_descriptor = -1;
};
