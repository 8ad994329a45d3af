#include "Plat/PlatHostFolder.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>

#include "Plat/PlatFolderCache.h"
#include "Plat/PlatHostPath.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Makes the last component of prefix when it is missing.
int CreateOne(const std::string& prefix)
{
    std::string hostPath;
    if (PlatHostPath::Resolve(prefix.c_str(), hostPath) == 0) {
        struct stat info;
        if (stat(hostPath.c_str(), &info) != 0)
            return errno;
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    if (const int error = PlatHostPath::ResolveForCreate(prefix.c_str(), hostPath))
        return error;
    if (mkdir(hostPath.c_str(), 0755) != 0 && errno != EEXIST)
        return errno;
    PlatFolderCache::NoteCreated(hostPath);
    return 0;
}

}  // namespace

int PlatHostFolder::Create(const char* name)
{
    const std::string path(name);
    // Each prefix that ends a component, from the outermost folder inwards;
    // a drive ("X:") or the host root alone is never made.
    for (size_t end = 0; end <= path.size(); ++end) {
        if (end < path.size() && !IsSeparator(path[end]))
            continue;
        if (end == 0 || IsSeparator(path[end - 1]) || path[end - 1] == ':')
            continue;
        const std::string prefix = path.substr(0, end);
        if (prefix == "." || prefix.ends_with("\\.") || prefix.ends_with("/.") || prefix.ends_with(".."))
            continue;
        if (const int error = CreateOne(prefix))
            return error;
    }
    return 0;
}
