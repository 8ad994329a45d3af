#include "Plat/PlatProgramPath.h"

#include <unistd.h>

namespace PlatProgramPath {

std::string Get(const char* argv0)
{
    return FromLink("/proc/self/exe", argv0);
}

std::string FromLink(const char* link, const char* argv0)
{
    // readlink gives no length up front: grow until the target fits.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link, path.data(), path.size());
        if (length < 0)
            return argv0 ? argv0 : "";
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace PlatProgramPath
