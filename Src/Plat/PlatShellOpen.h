#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens a document or address with the program the desktop chooses for it,
// as a double-click would: xdg-open, given an argument vector, never a shell
// command line. The document is a host path or an address.
class PlatShellOpen {
public:
    // Starts argv[0], looked up on PATH, with argv; true when it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    explicit PlatShellOpen(Spawner spawner = SpawnDetached);

    // True when the opener was started.
    bool Open(const std::string& document) const;

    // posix_spawnp; the child is reaped behind the caller's back, so it never
    // lingers as a zombie and the caller never waits for it.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    Spawner m_spawner;
};
