#pragma once

#include <cstdint>
#include <memory>

#include "Sys/NSysDataDriveCache.h"
#include "Sys/NSysHeapAllocator.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysString.h"
#include "World/AnimationHandle.h"
#include "World/BaseObjectHandle.h"
#include "World/ImageHandle.h"
#include "World/ObjectTypeSource.h"
#include "World/SoundHandle.h"

class BaseObject;
class IsoAnimation;
class NGfxImage;
class NSndSample;
class NSysDataFile;
class SampleLoader;

// The one place where the game's images, isometric animations, object types
// and sounds are named, shared and loaded. A name gives a counted handle at
// once; the resource is read from its pack on first use and unloaded again
// by group (the game groups by player, level, suspect and villain).
class ResourceManager : public ObjectTypeSource {
public:
    static constexpr uint32_t kPackLimit = 20;
    // Names this long or longer are refused by the pack mappings.
    static constexpr int32_t kMaxPathLength = 260;

    // The instance, made when there is none.
    static ResourceManager& Create();
    // The instance, or null.
    static ResourceManager* Get() noexcept;
    static void Destroy();

    ResourceManager();
    // Hands what is still loaded to the heap pool, deletes every handle, then
    // closes the packs and gives up the pool.
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Each gives the caller one reference; a new handle gets a second one
    // that the manager keeps. Names compare without regard to case; nothing
    // is read.
    ImageHandle* GetImage(const char* name);
    AnimationHandle* GetAnimation(const char* name);
    BaseObjectHandle* GetBaseObject(const char* name) override;
    SoundHandle* GetSound(const char* name);

    // The loaders of the handles: a new resource with no holders, or null
    // with one log line. size is what the resource counts for its group.
    NGfxImage* LoadImage(const char* name, int32_t& size);
    IsoAnimation* LoadAnimation(const char* name, int32_t& size);
    BaseObject* LoadBaseObject(const char* name, int32_t& size);
    NSndSample* LoadSound(const char* name, int32_t& size);

    // Gives each image the animation names the handle of that name.
    void BindImages(IsoAnimation& animation);

    void AddToGroup(int32_t group, int32_t bytes);
    // Unloads every loaded handle of the group; the handles stay. Animations
    // unload their images only.
    void UnloadGroup(int32_t group);
    int32_t GetGroupTotal(int32_t group) const;

    // 0: not set, images keep their file's format.
    void SetDisplayFormat(uint32_t formatId) noexcept { m_displayFormat = formatId; }
    uint32_t GetDisplayFormat() const noexcept { return m_displayFormat; }
    // The group of handles made from now on.
    void SetCurrentGroup(int32_t group) noexcept { m_currentGroup = group; }
    int32_t GetCurrentGroup() const noexcept { return m_currentGroup; }
    // Without one, sounds do not load.
    void SetSampleLoader(SampleLoader* loader) noexcept { m_sampleLoader = loader; }
    NSysDataDriveCache& GetDriveCache() noexcept { return m_cache; }
    int32_t GetPool() const noexcept { return m_pool; }

    // "objects\lamp.bobj" is the entry "lamp.bobj" of the pack "objects.o":
    // the first backslash splits folder and entry, and the entry's extension
    // names the pack's (".img" and ".wav" ".res", ".anm" ".a", ".bobj" ".o",
    // any other none). False without a folder, an entry or an extension.
    static bool MapArchiveName(NSysString& path, NSysString& entry);

private:
    template <class H>
    using HandleMap = NSysMap<NSysString, H*>;

    template <class H>
    H* Find(HandleMap<H>& map, const char* name);
    template <class H, class Unload>
    void UnloadGroup(HandleMap<H>& map, int32_t group, Unload unload);
    template <class H>
    void ReleaseAll(HandleMap<H>& map);
    // The entry opened through the manager's packs; false when it is missing.
    [[nodiscard]] bool OpenEntry(NSysDataFile& file, const char* name);

    uint32_t m_displayFormat = 0;
    int32_t m_currentGroup = -1;
    NSysMap<int32_t, int32_t> m_groupTotals;
    HandleMap<ImageHandle> m_images;
    HandleMap<AnimationHandle> m_animations;
    HandleMap<BaseObjectHandle> m_baseObjects;
    HandleMap<SoundHandle> m_sounds;
    NSysDataDriveCache m_cache{kPackLimit};
    SampleLoader* m_sampleLoader = nullptr;
    NSysHeapAllocator m_allocator;
    int32_t m_pool;
};
