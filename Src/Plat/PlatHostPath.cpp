/*
 * Translates a Windows-form name in two stages: Parse splits it into a host base folder and
 * components, then Resolve joins them into a path. The path is first tried exactly as spelled,
 * which needs no folder listing. If that is missing, the components are looked up one after
 * another through PlatFolderCache, each in the folder found so far.
 */
#include "Plat/PlatHostPath.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "Plat/PlatDriveTable.h"
#include "Plat/PlatFolderCache.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The components are views into the name given to Parse, so that text must outlive this struct.
struct ParsedName {
    std::string base;  // host folder the components start from, "" = working folder
    std::vector<std::string_view> components;
    bool trailingSeparator = false;
};

int Parse(std::string_view name, ParsedName& parsed)
{
    if (name.empty())
        return ENOENT;
    size_t at = 0;
    if (name.size() >= 2 && name[1] == ':' && IsLetter(name[0])) {
        if (!PlatDriveTable::Lookup(name[0], parsed.base))
            return ENOENT;
        // Skips the drive, so the search for ':' below starts after it: "C:\a" passes and "C:\a:b"
        // does not.
        at = 2;
    } else if (IsSeparator(name[0])) {
        parsed.base = "/";
    }
    // Windows names hold no ':' but the drive's.
    if (name.find(':', at) != std::string_view::npos)
        return ENOENT;
    while (at < name.size()) {
        if (IsSeparator(name[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        parsed.components.push_back(name.substr(at, end - at));
        at = end;
    }
    // Kept so that the host can still refuse "file.txt\" when file.txt is no folder. A name
    // without components, such as "C:\", stays the bare base.
    parsed.trailingSeparator = !parsed.components.empty() && IsSeparator(name.back());
    if (parsed.base.empty() && parsed.components.empty())
        return ENOENT;
    return 0;
}

void Append(std::string& path, std::string_view component)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += component;
}

int Resolve(const char* name, std::string& hostPath, bool forCreate)
{
    if (!name)
        return ENOENT;
    ParsedName parsed;
    if (const int error = Parse(name, parsed))
        return error;

    hostPath = parsed.base;
    for (std::string_view component : parsed.components)
        Append(hostPath, component);
    if (parsed.trailingSeparator)
        hostPath += '/';
    struct stat info;
    if (stat(hostPath.c_str(), &info) == 0)
        return 0;
    // Another spelling can cure only these two errors; one such as EACCES is returned as it is.
    if (errno != ENOENT && errno != ENOTDIR)
        return errno;

    std::string path = parsed.base;
    std::string spelling;
    for (size_t i = 0; i < parsed.components.size(); ++i) {
        const std::string_view component = parsed.components[i];
        if (component == "." || component == "..") {
            Append(path, component);
            continue;
        }
        const int error = PlatFolderCache::Find(path, component, spelling);
        // Only the last component may be missing, and only for creation: for "Saves\New\a.sav" a
        // missing New is an error, a missing a.sav keeps its own spelling.
        const bool created = forCreate && error == ENOENT && i + 1 == parsed.components.size();
        if (error && !created)
            return error;
        Append(path, created ? component : std::string_view(spelling));
    }
    if (parsed.trailingSeparator)
        path += '/';
    hostPath = std::move(path);
    return 0;
}

}  // namespace

int PlatHostPath::Resolve(const char* name, std::string& hostPath)
{
    return ::Resolve(name, hostPath, false);
}

int PlatHostPath::ResolveForCreate(const char* name, std::string& hostPath)
{
    return ::Resolve(name, hostPath, true);
}
