/*
 * Turns names into shared, counted handles and reads their resources from packs when a handle
 * first needs them. Find keeps one handle per lowered name and kind; a handle's load comes back to
 * the loader of its kind, which opens the entry through the drive cache, and the cache's map
 * function, MapArchiveName, splits the name into pack and entry. Loaded sizes add up per group
 * until UnloadGroup sets the total to 0. The manager registers a memory pool for what it loads, so
 * its destructor must release the handles before it gives that pool up.
 */
#include "World/ResourceManager.h"

#include <cstring>
#include <string>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysException.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemPools.h"
#include "World/BaseObject.h"
#include "World/IsoAnimation.h"
#include "World/IsoImageRef.h"
#include "World/PackImage.h"
#include "World/SampleLoader.h"

namespace {

// A function static is made on first use, whatever the order of the program's other statics.
// Destroy leaves it empty, so a later Create makes a new manager.
std::unique_ptr<ResourceManager>& Instance()
{
    static std::unique_ptr<ResourceManager> instance;
    return instance;
}

NSysString Lowered(const char* name)
{
    // A null name becomes the empty key.
    NSysString key(name ? name : "");
    key.MakeLower();
    return key;
}

// Runs read, turning what a short or corrupt entry throws into null.
template <class Read>
auto Guarded(Read read) -> decltype(read())
{
    // NSysException is thrown by pointer, so the handler must dispose of it through Delete;
    // standard exceptions are caught by reference and need nothing.
    try {
        return read();
    } catch (NSysException* exception) {
        exception->Delete();
    } catch (const std::exception&) {
    }
    return nullptr;
}

}  // namespace

ResourceManager& ResourceManager::Create()
{
    if (!Instance())
        Instance() = std::make_unique<ResourceManager>();
    return *Instance();
}

ResourceManager* ResourceManager::Get() noexcept
{
    return Instance().get();
}

void ResourceManager::Destroy()
{
    Instance().reset();
}

ResourceManager::ResourceManager() : m_pool(NSysMemPools::Register(&m_allocator))
{
    m_cache.AddPath(".");
    m_cache.SetMapFunction(&MapArchiveName);
}

template <class H>
void ResourceManager::ReleaseAll(HandleMap<H>& map)
{
    auto position = map.GetStartPosition();
    while (position) {
        NSysString name;
        H* handle = nullptr;
        map.GetNextAssoc(position, name, handle);
        // Its memory outlives the pool: it goes back to the heap by pool 2.
        if (NSysObject* resource = handle->ReleaseResource()) {
            if (resource->GetPoolIndex() == m_pool)
                resource->SetPoolIndex(NSysMemPools::kHeapPool);
            resource->Release();
        }
        // Drops the reference that Find took for the map.
        handle->NSysObject::Release();
    }
    map.RemoveAll();
}

ResourceManager::~ResourceManager()
{
    // Sounds first: animations hold their handles, and images last, since
    // animations and objects hold theirs.
    ReleaseAll(m_sounds);
    ReleaseAll(m_baseObjects);
    ReleaseAll(m_animations);
    ReleaseAll(m_images);
    m_cache.CloseAll();
    if (m_pool >= 0)
        NSysMemPools::Unregister(m_pool);
}

template <class H>
H* ResourceManager::Find(HandleMap<H>& map, const char* name)
{
    const NSysString key = Lowered(name);
    H* handle = nullptr;
    if (!map.Lookup(key, handle)) {
        // The group is fixed here, by the first request for the name. A later request under
        // another current group gets the same handle, still in its first group.
        handle = new H(*this, key, m_currentGroup);
        map[key] = handle;
        // This reference belongs to the map, the one below to the caller; without it the caller's
        // release would leave a dangling pointer in the map.
        handle->NSysObject::AddRef();
    }
    handle->NSysObject::AddRef();
    return handle;
}

ImageHandle* ResourceManager::GetImage(const char* name)
{
    return Find(m_images, name);
}

AnimationHandle* ResourceManager::GetAnimation(const char* name)
{
    return Find(m_animations, name);
}

BaseObjectHandle* ResourceManager::GetBaseObject(const char* name)
{
    return Find(m_baseObjects, name);
}

SoundHandle* ResourceManager::GetSound(const char* name)
{
    return Find(m_sounds, name);
}

bool ResourceManager::OpenEntry(NSysDataFile& file, const char* name)
{
    return file.SetCache(&m_cache) && file.Open(name, NSysFile::modeRead, nullptr);
}

NGfxImage* ResourceManager::LoadImage(const char* name, int32_t& size)
{
    NSysDataFile file;
    if (!OpenEntry(file, name)) {
        NSysLog("Could not find image %s\r\n", name);
        return nullptr;
    }
    NGfxImage* image = Guarded([&] { return PackImage::Read(file, m_pool); });
    // A failed conversion counts as a failed load. The image has no holders yet, so it is deleted
    // directly rather than released.
    if (image && m_displayFormat != 0 && !image->ConvertFormat(m_displayFormat, 0, nullptr)) {
        delete image;
        image = nullptr;
    }
    file.CloseNoThrow();
    if (!image) {
        NSysLog("Could not LoadCreate image %s\r\n", name);
        return nullptr;
    }
    size = int32_t(image->GetDesc().dataSize);
    return image;
}

IsoAnimation* ResourceManager::LoadAnimation(const char* name, int32_t& size)
{
    NSysDataFile file;
    if (!OpenEntry(file, name)) {
        NSysLog("Could not find animation %s\r\n", name);
        return nullptr;
    }
    auto* animation = static_cast<IsoAnimation*>(IsoAnimation::s_classRecord.CreateObject(m_pool));
    // A missing "ISOA" section keeps the animation with its base data.
    const bool read =
        animation && Guarded([&]() -> IsoAnimation* {
                         return animation->ReadBinary(&file) != IsoAnimation::ReadResult::kFailed ? animation : nullptr;
                     }) != nullptr;
    // The group counts the length of the entry, not the memory used, and the length has to be
    // taken while the file is still open.
    size = file.GetLength();
    file.CloseNoThrow();
    if (!read) {
        delete animation;
        NSysLog("Could not read animation %s\r\n", name);
        return nullptr;
    }
    BindImages(*animation);
    return animation;
}

void ResourceManager::BindImages(IsoAnimation& animation)
{
    for (int32_t i = 0; i < animation.GetImageCount(); ++i) {
        IsoImageRef* ref = animation.GetIsoImageRef(i);
        ImageHandle* handle = GetImage(ref->name);
        ref->SetImageHandle(handle);
        // Gives back the reference that GetImage handed to this call; the map's own reference
        // remains.
        handle->NSysObject::Release();
    }
}

BaseObject* ResourceManager::LoadBaseObject(const char* name, int32_t& size)
{
    NSysDataFile file;
    if (!OpenEntry(file, name)) {
        NSysLog("Could not find base object %s\r\n", name);
        return nullptr;
    }
    auto* object = static_cast<BaseObject*>(BaseObject::s_classRecord.CreateObject(m_pool));
    const bool read = object && Guarded([&]() -> BaseObject* { return object->Read(&file) ? object : nullptr; });
    size = file.GetLength();
    file.CloseNoThrow();
    if (!read) {
        delete object;
        NSysLog("Could not read base object %s\r\n", name);
        return nullptr;
    }
    return object;
}

NSndSample* ResourceManager::LoadSound(const char* name, int32_t& size)
{
    NSysDataFile file;
    if (!OpenEntry(file, name)) {
        NSysLog("Could not find sound file %s\r\n", name);
        return nullptr;
    }
    // Without a sample loader the result is null, which takes the same path and log line as a
    // sample that cannot be read.
    NSndSample* sample = m_sampleLoader ? Guarded([&] { return m_sampleLoader->LoadSample(name, &file); }) : nullptr;
    size = file.GetLength();
    file.CloseNoThrow();
    if (!sample)
        NSysLog("Could not load sound file %s\r\n", name);
    return sample;
}

void ResourceManager::AddToGroup(int32_t group, int32_t bytes)
{
    // Called by a handle after each successful load, so a handle unloaded alone and loaded again
    // adds its size a second time.
    m_groupTotals[group] += bytes;
}

template <class H, class Unload>
void ResourceManager::UnloadGroup(HandleMap<H>& map, int32_t group, Unload unload)
{
    auto position = map.GetStartPosition();
    while (position) {
        NSysString name;
        H* handle = nullptr;
        map.GetNextAssoc(position, name, handle);
        if (handle->GetGroup() == group)
            unload(*handle);
    }
}

void ResourceManager::UnloadGroup(int32_t group)
{
    const auto unload = [](ResourceHandle& handle) { handle.Unload(); };
    UnloadGroup(m_sounds, group, unload);
    UnloadGroup(m_baseObjects, group, unload);
    // Objects that outlive the group (the characters at a hand-over, the
    // players at a new game) still show its animations: those stay loaded
    // and only their images go.
    UnloadGroup(m_animations, group, [](AnimationHandle& handle) { handle.UnloadImages(); });
    UnloadGroup(m_images, group, unload);
    // Whatever the handles did, the group starts counting from zero again.
    m_groupTotals[group] = 0;
}

int32_t ResourceManager::GetGroupTotal(int32_t group) const
{
    int32_t total = 0;
    // A group that never loaded anything is not in the map and counts as 0.
    return m_groupTotals.Lookup(group, total) ? total : 0;
}

bool ResourceManager::MapArchiveName(NSysString& path, NSysString& entry)
{
    // A copy of the path, since path itself is overwritten below. For "objects\lamp.bobj" the
    // slash is at 7, the name is "lamp.bobj", its dot is at 4 and the pack becomes "objects.o".
    const std::string whole(path);
    entry.Empty();
    const size_t slash = whole.find('\\');
    // Here path keeps its text and only entry is empty; a name without a dot, further down,
    // empties path as well.
    if (whole.size() >= size_t(kMaxPathLength) || slash == std::string::npos || slash + 1 == whole.size())
        return false;
    const std::string name = whole.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        path.Empty();
        return false;
    }
    // The comparisons below are exact, so ".IMG" would get no pack extension; names that come
    // through Find are already in lower case.
    const std::string extension = name.substr(dot);
    std::string pack = whole.substr(0, slash);
    if (extension == ".img" || extension == ".wav")
        pack += ".res";
    else if (extension == ".anm")
        pack += ".a";
    else if (extension == ".bobj")
        pack += ".o";
    path = pack.c_str();
    entry = name.c_str();
    return true;
}
