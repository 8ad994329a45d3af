/*
 * Keeps a list of folders and finds a file by trying the bare name first, then each folder in the
 * order added.
 */
#include "Sys/NSysPathList.h"

#include "Plat/PlatCaseFold.h"
#include "Plat/PlatHostFile.h"

void NSysPathList::AddPath(const char* folder)
{
    NSysString path(folder);
    const int32_t length = path.GetLength();
    if (length > 0 && static_cast<const char*>(path)[length - 1] != '\\')
        path += '\\';
    // Compared only once the backslash is on, so "Data" and "data\" count as one folder. IndexOf
    // itself adds none.
    if (IndexOf(path) < 0)
        m_paths.Add(path);
}

int32_t NSysPathList::IndexOf(const char* folder) const
{
    for (int32_t i = 0; i < m_paths.GetSize(); ++i) {
        if (PlatCaseFold::Equal(m_paths[i], folder))
            return i;
    }
    return -1;
}

bool NSysPathList::FindFile(const char* name, NSysString& result) const
{
    if (PlatHostFile::Exists(name) != PlatHostFile::Kind::kNone) {
        result = name;
        return true;
    }
    for (const NSysString& folder : m_paths) {
        // Plain joining is enough, as AddPath ended each non-empty folder in a backslash.
        NSysString candidate = folder + name;
        if (PlatHostFile::Exists(candidate) != PlatHostFile::Kind::kNone) {
            result = candidate;
            return true;
        }
    }
    result.Empty();
    return false;
}
