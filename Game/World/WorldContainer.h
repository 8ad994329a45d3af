#pragma once

#include <cstdint>
#include <vector>

#include "Plat/PlatRect.h"
#include "Sys/NSysArray.h"
#include "Sys/NSysKeyList.h"
#include "Sys/NSysString.h"

struct NSysClassInfo;
class GameWorld;
class IsoObject;
class NSysDataDrive;
class NSysFile;
class ObjectTypeHandle;
class ObjectTypeSource;

// The objects of one area: the objects themselves (owned), the object types
// that the level named, the area's Info property list and the per-frame draw
// list threaded through the objects' own links. Reads and writes a level: the
// entries "/World.dat", "/Info.dat" and "/Objects.dat" of a level pack.
//
// Level packs are outside input: every reader answers false with one log line
// on a missing or unsound entry, keeping the objects read before it and
// deleting a half-read one.
class WorldContainer {
public:
    // Called once per object while objects are read or written.
    using ProgressCallback = void (*)(int32_t index, int32_t count);

    // An object's index is 16-bit: no level holds more objects.
    static constexpr int32_t kMaxObjects = 32767;
    // The pool in which level objects are made.
    static constexpr int32_t kObjectPool = 2;

    // Types named by "/World.dat" come from source (may be null: then no
    // level can be read).
    explicit WorldContainer(ObjectTypeSource* source = nullptr);
    WorldContainer(const WorldContainer&) = delete;
    WorldContainer& operator=(const WorldContainer&) = delete;
    // Deletes every object.
    virtual ~WorldContainer();

    virtual int32_t SetName(const char* name);
    // Deletes every object and empties the array and the draw list.
    virtual void DeleteAllObjects();
    // Reads the three entries in order; the first that fails ends with false.
    // Either way the level's hold on its types is given up afterwards.
    [[nodiscard]] virtual bool LoadLevel(NSysDataDrive* pack);
    [[nodiscard]] virtual bool ReadWorldFile(NSysDataDrive* pack);
    [[nodiscard]] virtual bool ReadInfoFile(NSysDataDrive* pack);
    [[nodiscard]] virtual bool ReadObjectsFile(NSysDataDrive* pack);
    // Writes the three entries; false when one cannot be written or the world
    // cannot be described (an object without a loaded type, too many objects).
    [[nodiscard]] virtual bool SaveLevel(NSysDataDrive* pack);
    // Rebuilds the draw list from the objects whose screen rectangles meet
    // rect (edges inclusive); answers the number of objects in the world.
    virtual int32_t CollectInRect(const PlatRect& rect, bool sorted);
    virtual void InsertDrawOrder(IsoObject* object, bool sorted);
    // Reorders the draw list so that overlapping objects draw back to front.
    virtual void CorrectDrawOrder();
    // The screen point at which an image of that size is centred on the
    // object's box.
    virtual void WorldToScreen(const IsoObject* object, int32_t width, int32_t height, int32_t& screenX,
                               int32_t& screenY);
    // The game controller behind this container; null for a plain one.
    virtual GameWorld* GetGameWorld() { return nullptr; }

    // A new object of the type's class, not in any world; null (logged) when
    // the type cannot be loaded or its class is not registered.
    IsoObject* CreateObject(ObjectTypeHandle* handle);
    // Appends the object and makes this its owner; its index, or -1 when the
    // world is full.
    int32_t AddObject(IsoObject* object);
    // Takes the object out of the world (not deleted) and out of the draw list.
    void RemoveObject(int32_t index);
    // Empties the array and the draw list without deleting objects.
    void ClearObjectList();
    IsoObject* GetObject(int32_t index) const { return m_objects[index]; }
    int32_t GetObjectCount() const noexcept { return m_objects.GetSize(); }
    // The slots that these objects of the world hold take them in this
    // order (which is the order they update in); every other object keeps
    // its slot. An object not in this world is passed over.
    void Reorder(const std::vector<IsoObject*>& objects);
    // Unlinks moved from the draw list and links it in just before anchor.
    void MoveBefore(IsoObject* anchor, IsoObject* moved);

    const NSysString& GetName() const noexcept { return m_name; }
    NSysKeyList& GetInfo() noexcept { return m_info; }
    int32_t GetDrawCount() const noexcept { return m_drawCount; }
    IsoObject* GetDrawHead() const noexcept { return m_drawHead; }
    IsoObject* GetDrawTail() const noexcept { return m_drawTail; }
    void SetProgressCallback(ProgressCallback callback) noexcept { m_progress = callback; }
    // The types of the last "/World.dat". After LoadLevel they are borrowed:
    // the level no longer holds them.
    const NSysArray<ObjectTypeHandle*>& GetTypes() const noexcept { return m_types; }
    void SetTypeSource(ObjectTypeSource* source) noexcept { m_source = source; }
    ObjectTypeSource* GetTypeSource() const noexcept { return m_source; }

    // The object class registry: class names of object types (case matters)
    // to the records that make their objects.
    static void RegisterObjectClass(const char* name, const NSysClassInfo* record);
    static const NSysClassInfo* FindObjectClass(const char* name);

private:
    void DeleteObjects() noexcept;
    void EmptyDrawList() noexcept;
    void Unlink(IsoObject* object) noexcept;
    // Gives up the level's hold on its types.
    void ReleaseTypes() noexcept;
    [[nodiscard]] bool ReadObject(NSysFile* file, int32_t index, int32_t count);
    // The stored names of the objects' types in the order of their numbers,
    // and each object's type number.
    bool NumberTypes(std::vector<const char*>& names, std::vector<uint16_t>& numbers) const;
    [[nodiscard]] bool WriteObjects(NSysFile* file, const std::vector<uint16_t>& numbers);

    NSysString m_name;
    NSysArray<IsoObject*> m_objects;
    int32_t m_drawCount = 0;
    NSysKeyList m_info;
    IsoObject* m_drawHead = nullptr;
    IsoObject* m_drawTail = nullptr;
    ProgressCallback m_progress = nullptr;
    NSysArray<ObjectTypeHandle*> m_types;
    // The level still holds one reference on each of its types.
    bool m_typesHeld = false;
    ObjectTypeSource* m_source;
};
