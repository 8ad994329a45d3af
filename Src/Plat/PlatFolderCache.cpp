/*
 * Finds how a name is really spelled in a folder, ignoring case, from directory listings kept in
 * memory. Find reads a folder on first use and again whenever a name is missing from its listing.
 * NoteCreated and NoteRemoved edit a listing that is already held and do nothing for other
 * folders, while Forget and Clear drop listings so that the next Find reads the disk. One
 * process-wide cache serves all callers, and its lock is held even while a folder is read.
 */
#include "Plat/PlatFolderCache.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <dirent.h>

#include "Plat/PlatCaseFold.h"

namespace {

// Names that differ only in case share one folded key; their spellings are
// kept sorted, so the first is the byte-wise smallest twin.
using Listing = std::unordered_map<std::string, std::vector<std::string>>;

// Outside names (peers, command line) can name any folder: past this many
// listings the cache starts again rather than grow without end.
constexpr size_t kMaxFolders = 4096;

struct Cache {
    std::mutex lock;
    std::unordered_map<std::string, Listing> folders;
};

Cache& TheCache()
{
    // Never deleted, so destructors of other static objects can still use the cache while the
    // process exits.
    static Cache* cache = new Cache;
    return *cache;
}

void Fold(std::string_view name, std::string& folded)
{
    folded.assign(name);
    for (char& c : folded)
        c = PlatCaseFold::ToLower(c);
}

// A name already listed is not added twice. Adding "readme.txt" and then "README.TXT" leaves one
// key with "README.TXT" first, as capitals sort lower.
void AddName(Listing& listing, std::string_view name)
{
    std::string folded;
    Fold(name, folded);
    std::vector<std::string>& spellings = listing[folded];
    const auto at = std::lower_bound(spellings.begin(), spellings.end(), name);
    if (at == spellings.end() || *at != name)
        spellings.emplace(at, name);
}

void RemoveName(Listing& listing, std::string_view name)
{
    std::string folded;
    Fold(name, folded);
    const auto entry = listing.find(folded);
    if (entry == listing.end())
        return;
    std::erase(entry->second, name);
    // Search takes the first spelling of an entry unchecked, so an empty entry must not remain.
    if (entry->second.empty())
        listing.erase(entry);
}

int ReadListing(const std::string& folder, Listing& listing)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return errno;
    listing.clear();
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            AddName(listing, name);
    }
    closedir(dir);
    return 0;
}

// An exact spelling wins over its twins. With "README.TXT" and "readme.txt" listed, "readme.txt"
// gives itself and "Readme.txt" gives "README.TXT".
bool Search(const Listing& listing, std::string_view name, std::string& spelling)
{
    std::string folded;
    Fold(name, folded);
    const auto entry = listing.find(folded);
    if (entry == listing.end())
        return false;
    const std::vector<std::string>& spellings = entry->second;
    const bool exact = std::find(spellings.begin(), spellings.end(), name) != spellings.end();
    spelling.assign(exact ? name : std::string_view(spellings.front()));
    return true;
}

// Splits a host path into its folder's key and its last component.
void Split(const std::string& hostPath, std::string& folder, std::string& name)
{
    // "a/b.txt" gives "a" and "b.txt", "/b.txt" gives "/" and "b.txt", and a bare "b.txt" gives
    // the empty key, which ReadListing opens as ".".
    const size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = hostPath;
    } else {
        folder = slash == 0 ? "/" : hostPath.substr(0, slash);
        name = hostPath.substr(slash + 1);
    }
}

template <typename Change>
void ChangeParent(const std::string& hostPath, Change change)
{
    std::string folder, name;
    Split(hostPath, folder, name);
    if (name.empty())
        return;
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    const auto listing = cache.folders.find(folder);
    if (listing != cache.folders.end())
        change(listing->second, name);
}

}  // namespace

// Returns 0 or an errno value. A hit is answered without touching the disk, so removals have to be
// noted or the old name is still found.
int PlatFolderCache::Find(const std::string& folder, std::string_view name, std::string& spelling)
{
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    auto cached = cache.folders.find(folder);
    if (cached != cache.folders.end()) {
        if (Search(cached->second, name, spelling))
            return 0;
        // Someone else may have created it since the folder was read.
        if (const int error = ReadListing(folder, cached->second)) {
            cache.folders.erase(cached);
            return error;
        }
        return Search(cached->second, name, spelling) ? 0 : ENOENT;
    }
    Listing listing;
    if (const int error = ReadListing(folder, listing))
        return error;
    // Searched before the listing is moved into the cache.
    const bool found = Search(listing, name, spelling);
    if (cache.folders.size() >= kMaxFolders)
        cache.folders.clear();
    cache.folders.emplace(folder, std::move(listing));
    return found ? 0 : ENOENT;
}

void PlatFolderCache::NoteCreated(const std::string& hostPath)
{
    ChangeParent(hostPath, AddName);
}

void PlatFolderCache::NoteRemoved(const std::string& hostPath)
{
    ChangeParent(hostPath, RemoveName);
}

void PlatFolderCache::NoteRenamed(const std::string& fromHostPath, const std::string& toHostPath)
{
    // Removing first keeps the name listed when both paths are the same.
    NoteRemoved(fromHostPath);
    NoteCreated(toHostPath);
    // A renamed folder takes its listings' keys with it.
    const std::string inside = fromHostPath + '/';
    // The lock is not recursive, so it is taken only after the two calls above have released it.
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    std::erase_if(cache.folders, [&](const auto& entry) { return entry.first.starts_with(inside); });
}

// Drops the listing of the path and of each folder above it: "/a/b/" drops "/a/b", "/" and "/a".
// Trailing slashes go first because Split makes keys without them.
void PlatFolderCache::Forget(const std::string& hostPath)
{
    std::string path = hostPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    cache.folders.erase(path);
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        cache.folders.erase(slash == 0 ? std::string("/") : path.substr(0, slash));
    // A relative path starts in the current folder, whose empty key the loop over slashes cannot
    // reach.
    if (path.empty() || path.front() != '/')
        cache.folders.erase(std::string());
}

void PlatFolderCache::Clear()
{
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    cache.folders.clear();
}
