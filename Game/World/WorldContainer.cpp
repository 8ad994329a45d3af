/*
 * Loads and saves the objects of a level and puts them in draw order. Loading takes the type list
 * first, then the level's properties, then the objects, which name their types by position in that
 * list; saving numbers the types afresh and writes the same three entries. The object list owns
 * its objects, and each carries its own position there, which adding, removing and reordering keep
 * current. The draw list is a separate chain linked through the objects: CollectInRect builds it
 * for a screen rectangle, and CorrectDrawOrder then rearranges it by the objects' boxes.
 */
#include "World/WorldContainer.h"

#include <algorithm>
#include <string>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysMemFile.h"
#include "World/IsoFrames.h"
#include "World/IsoObject.h"
#include "World/ObjectType.h"
#include "World/ObjectTypeHandle.h"
#include "World/ObjectTypeSource.h"
#include "World/StreamFields.h"

namespace {

constexpr const char* kWorldEntry = "/World.dat";
constexpr const char* kInfoEntry = "/Info.dat";
constexpr const char* kObjectsEntry = "/Objects.dat";
constexpr size_t kNameField = 64;
// The name and the 32-bit type count that precede the type names: 68 bytes.
constexpr size_t kWorldHeader = kNameField + 4;

using ClassRegistry = NSysMap<NSysString, const NSysClassInfo*>;

ClassRegistry& Registry()
{
    // Made on the first call, so that classes can register during static initialisation, whatever
    // order the program's source files are initialised in.
    static ClassRegistry registry;
    return registry;
}

// The whole entry, read into bytes; false (logged) when the pack lacks it or
// it does not read whole.
bool ReadEntry(NSysDataDrive* pack, const char* name, std::vector<uint8_t>& bytes)
{
    NSysDataFile file;
    if (!pack || !pack->OpenEntry(name, &file)) {
        NSysLog("ERROR: World: the level has no %s.\n", name);
        return false;
    }
    // A negative length counts as an empty entry, which reads as whole here and is left for the
    // caller's parsing to refuse.
    bytes.resize(static_cast<size_t>(std::max(file.GetLength(), 0)));
    if (file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) {
        NSysLog("ERROR: World: %s cannot be read.\n", name);
        return false;
    }
    return true;
}

// An entry file opened for writing; false (logged) when the pack refuses it.
bool CreateEntry(NSysDataDrive* pack, const char* name, NSysDataFile& file)
{
    if (pack && pack->CreateEntry(name, &file, nullptr))
        return true;
    NSysLog("ERROR: World: %s cannot be created.\n", name);
    return false;
}

// Closes the file whether or not the write succeeded and passes the result on, so that SaveLevel
// can chain creating, writing and closing in one condition.
bool Finish(NSysDataFile& file, bool written, const char* name)
{
    file.Close();
    if (!written)
        NSysLog("ERROR: World: %s cannot be written.\n", name);
    return written;
}

// Screen rectangles meet when they overlap or touch, edges inclusive.
bool RectsMeet(const PlatRect& a, const PlatRect& b) noexcept
{
    return a.right >= b.left && a.bottom >= b.top && b.right >= a.left && b.bottom >= a.top;
}

// Draw order: world y, then x, then z, ascending.
bool SortsBefore(const IsoObject* a, const IsoObject* b) noexcept
{
    // Objects equal in all three coordinates sort before neither, which lets InsertDrawOrder keep
    // them in list order.
    if (a->GetY() != b->GetY())
        return a->GetY() < b->GetY();
    if (a->GetX() != b->GetX())
        return a->GetX() < b->GetX();
    return a->GetZ() < b->GetZ();
}

// Fills the object's reference box; not valid for objects that take no part
// in the correction: no animations, no current animation, or a frame without
// boxes.
void FillReferenceBox(IsoObject* object)
{
    IsoObject::ReferenceBox& out = object->GetReferenceBox();
    const IsoFrames* animation = object->GetAnimation();
    const int32_t frame = object->GetFrame();
    out.valid =
        object->IsAnimated() && animation && frame < animation->GetFrameCount() && animation->GetBoxCount(frame) > 0;
    // The coordinates of an invalid box are left over from earlier, so valid must be tested before
    // they are used.
    if (!out.valid)
        return;
    const IsoBox& box = animation->GetBox(frame, 0);
    out.x0 = box.x + object->GetX();
    out.y0 = box.y + object->GetY();
    out.z0 = box.z + object->GetZ();
    // Both ends are inclusive: a box at offset 2 with size 16, on an object at x 30, spans 32 to
    // 47.
    out.x1 = out.x0 + box.sizeX - 1;
    out.y1 = out.y0 + box.sizeY - 1;
    out.z1 = out.z0 + box.sizeZ - 1;
}

}  // namespace

WorldContainer::WorldContainer(ObjectTypeSource* source) : m_source(source) {}

WorldContainer::~WorldContainer()
{
    // Objects go first, as they were attached to the type handles released next.
    DeleteObjects();
    ReleaseTypes();
}

void WorldContainer::RegisterObjectClass(const char* name, const NSysClassInfo* record)
{
    // Registering a name again replaces its record.
    Registry()[name] = record;
}

const NSysClassInfo* WorldContainer::FindObjectClass(const char* name)
{
    // Stays null for a name that was never registered, which is how callers learn of it.
    const NSysClassInfo* record = nullptr;
    Registry().Lookup(name, record);
    return record;
}

int32_t WorldContainer::SetName(const char* name)
{
    m_name = name;
    return 0;
}

void WorldContainer::DeleteObjects() noexcept
{
    // The draw list links the same objects, so it is emptied before they are deleted and never
    // leads to freed memory.
    EmptyDrawList();
    for (IsoObject* object : m_objects)
        delete object;
    m_objects.RemoveAll();
}

void WorldContainer::DeleteAllObjects()
{
    DeleteObjects();
}

void WorldContainer::ReleaseTypes() noexcept
{
    // The handles stay in m_types after their release; this flag alone keeps a second call, such
    // as the destructor's after LoadLevel, from releasing them twice.
    if (!m_typesHeld)
        return;
    m_typesHeld = false;
    for (ObjectTypeHandle* handle : m_types) {
        if (handle)
            handle->Release();
    }
}

bool WorldContainer::LoadLevel(NSysDataDrive* pack)
{
    // The order matters: objects are made from the handles that the world file brings in. The
    // first failure stops the rest, and objects read up to then stay in the world.
    const bool loaded = ReadWorldFile(pack) && ReadInfoFile(pack) && ReadObjectsFile(pack);
    // The handles are needed only while objects are being made, so they are given back on success
    // and failure alike.
    ReleaseTypes();
    return loaded;
}

bool WorldContainer::ReadWorldFile(NSysDataDrive* pack)
{
    if (!m_source) {
        NSysLog("ERROR: World: no source of object types to read %s.\n", kWorldEntry);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadEntry(pack, kWorldEntry, bytes))
        return false;
    PlatByteReader reader(bytes);
    const std::string name = reader.Name(kNameField);
    const uint32_t count = reader.U32();
    // The count is checked against the bytes present before it sizes the list. With 196 bytes,
    // (196 - 68) / 64 allows 2 types and a count of 3 is refused. Failed is tested first because
    // an entry shorter than the header would make the unsigned subtraction wrap.
    if (reader.Failed() || count > (bytes.size() - kWorldHeader) / kNameField) {
        NSysLog("ERROR: World: %s is too short for its %u types.\n", kWorldEntry, count);
        return false;
    }
    SetName(name.c_str());
    // Handles held from an earlier read are released before the list that names them is
    // overwritten.
    ReleaseTypes();
    m_types.SetSize(0);
    m_types.SetSize(static_cast<int32_t>(count));
    for (ObjectTypeHandle*& handle : m_types)
        handle = m_source->GetBaseObject(reader.Name(kNameField).c_str());
    m_typesHeld = true;
    return true;
}

bool WorldContainer::ReadInfoFile(NSysDataDrive* pack)
{
    std::vector<uint8_t> bytes;
    if (!ReadEntry(pack, kInfoEntry, bytes))
        return false;
    NSysMemFile file;
    file.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    if (!m_info.ReadBinary(&file)) {
        NSysLog("ERROR: World: %s is not a property list.\n", kInfoEntry);
        return false;
    }
    return true;
}

bool WorldContainer::ReadObjectsFile(NSysDataDrive* pack)
{
    std::vector<uint8_t> bytes;
    if (!ReadEntry(pack, kObjectsEntry, bytes))
        return false;
    NSysMemFile file;
    file.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    uint16_t count;
    if (!StreamFields::ReadU16(&file, count)) {
        NSysLog("ERROR: World: %s has no object count.\n", kObjectsEntry);
        return false;
    }
    // Objects already in the world count too, since loading adds to the list rather than replacing
    // it.
    if (count > kMaxObjects || GetObjectCount() + count > kMaxObjects) {
        NSysLog("ERROR: World: %s holds %u objects; at most %d fit a world.\n", kObjectsEntry, count, kMaxObjects);
        return false;
    }
    m_objects.SetCapacity(GetObjectCount() + count);
    for (int32_t i = 0; i < count; ++i) {
        if (m_progress)
            m_progress(i, count);
        if (!ReadObject(&file, i, count))
            return false;
    }
    return true;
}

bool WorldContainer::ReadObject(NSysFile* file, int32_t index, int32_t count)
{
    uint16_t type;
    if (!StreamFields::ReadU16(file, type)) {
        NSysLog("ERROR: World: %s ends before object %d of %d.\n", kObjectsEntry, index, count);
        return false;
    }
    // The number is a position in the type list, so with 5 types the last valid one is 4.
    if (type >= m_types.GetSize()) {
        NSysLog("ERROR: World: object %d names type %u; the level lists %d types.\n", index, type, m_types.GetSize());
        return false;
    }
    IsoObject* object = CreateObject(m_types[type]);
    if (!object)
        return false;
    // The object enters the list before its fields are read, so from here on a failure must also
    // take it out of the list.
    const int32_t at = AddObject(object);
    if (at < 0) {
        delete object;
        return false;
    }
    if (!object->Read(file)) {
        NSysLog("ERROR: World: object %d of %d in %s is cut short or unsound.\n", index, count, kObjectsEntry);
        // Removal comes before deletion, because RemoveObject still writes to the object.
        RemoveObject(at);
        delete object;
        return false;
    }
    return true;
}

bool WorldContainer::SaveLevel(NSysDataDrive* pack)
{
    if (GetObjectCount() > kMaxObjects) {
        NSysLog("ERROR: World: %d objects are too many to save.\n", GetObjectCount());
        return false;
    }
    std::vector<const char*> names;
    std::vector<uint16_t> numbers;
    // Types are numbered before an entry is created, so an object without a loaded type fails the
    // save with the pack untouched.
    if (!NumberTypes(names, numbers))
        return false;

    PlatByteWriter world;
    world.Name(static_cast<const char*>(m_name), kNameField);
    world.U32(static_cast<uint32_t>(names.size()));
    for (const char* name : names)
        world.Name(name, kNameField);
    NSysDataFile worldFile;
    // The write is an argument of Finish and so runs before Finish closes the file. Each entry is
    // closed before the next is created.
    if (!CreateEntry(pack, kWorldEntry, worldFile) ||
        !Finish(worldFile, worldFile.Write(world.Bytes().data(), static_cast<uint32_t>(world.Size())) == world.Size(),
                kWorldEntry))
        return false;

    NSysDataFile infoFile;
    if (!CreateEntry(pack, kInfoEntry, infoFile) || !Finish(infoFile, m_info.WriteBinary(&infoFile), kInfoEntry))
        return false;

    NSysDataFile objectsFile;
    return CreateEntry(pack, kObjectsEntry, objectsFile) &&
           Finish(objectsFile, WriteObjects(&objectsFile, numbers), kObjectsEntry);
}

bool WorldContainer::WriteObjects(NSysFile* file, const std::vector<uint16_t>& numbers)
{
    const int32_t count = GetObjectCount();
    if (!StreamFields::WriteU16(file, static_cast<uint16_t>(count)))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (m_progress)
            m_progress(i, count);
        // numbers runs parallel to the object list, so the list must not change between
        // NumberTypes and this loop. The type number goes first because ReadObject needs it to
        // make the object that reads the rest.
        if (!StreamFields::WriteU16(file, numbers[static_cast<size_t>(i)]) || !m_objects[i]->Write(file))
            return false;
    }
    return true;
}

// Types are numbered in the iteration order of a map keyed by their resource
// names, so that a level saves the same bytes whatever order its objects were
// made in; the names written are those the types store.
bool WorldContainer::NumberTypes(std::vector<const char*>& names, std::vector<uint16_t>& numbers) const
{
    NSysMap<NSysString, ObjectType*> types;
    for (const IsoObject* object : m_objects) {
        ObjectTypeHandle* handle = object->GetTypeHandle();
        ObjectType* type = handle ? handle->GetLoaded() : nullptr;
        if (!type) {
            NSysLog("ERROR: World: object %d has no loaded type; the level is not saved.\n", object->GetIndex());
            return false;
        }
        // Objects that share a type land on the same key, so each type is written once.
        types[handle->GetName()] = type;
    }
    NSysMap<NSysString, uint16_t> numberOf;
    NSysString key;
    ObjectType* type;
    for (auto pos = types.GetStartPosition(); pos;) {
        types.GetNextAssoc(pos, key, type);
        // A type's number is its position in names. For objects of types A, B, A and a map that
        // yields B before A, names becomes B, A and numbers becomes 1, 0, 1.
        numberOf[key] = static_cast<uint16_t>(names.size());
        // Only the pointer is kept: the text belongs to the type, which must stay loaded until the
        // names are written.
        names.push_back(type->GetName());
    }
    for (const IsoObject* object : m_objects) {
        uint16_t number = 0;
        numberOf.Lookup(object->GetTypeHandle()->GetName(), number);
        numbers.push_back(number);
    }
    return true;
}

IsoObject* WorldContainer::CreateObject(ObjectTypeHandle* handle)
{
    ObjectType* type = handle ? handle->GetLoaded() : nullptr;
    if (!type) {
        NSysLog("ERROR: World: object type %s cannot be loaded.\n", handle ? handle->GetName() : "(none)");
        return nullptr;
    }
    const NSysClassInfo* record = type->GetObjectClass();
    if (!record) {
        NSysLog("ERROR: World: object type %s has no registered class.\n", handle->GetName());
        return nullptr;
    }
    NSysObject* made = record->CreateObject(kObjectPool);
    // The record can make any class of the system, so the result is tested before it is cast to
    // IsoObject. Whatever fails the test is deleted here, and deleting null does nothing.
    if (!made || !made->IsDerivedFrom(&IsoObject::s_classRecord)) {
        NSysLog("ERROR: World: class %s of object type %s makes no world object.\n", record->name, handle->GetName());
        delete made;
        return nullptr;
    }
    auto* object = static_cast<IsoObject*>(made);
    // The object belongs to no world yet; AddObject sets its owner and index. Until then the
    // caller must delete it if it is not added.
    object->SetOwner(nullptr);
    object->AttachBaseObject(handle);
    return object;
}

int32_t WorldContainer::AddObject(IsoObject* object)
{
    // On -1 the object is untouched and remains the caller's to delete; once added, it is deleted
    // with the world.
    if (GetObjectCount() >= kMaxObjects) {
        NSysLog("ERROR: World: the world holds %d objects; no more fit.\n", GetObjectCount());
        return -1;
    }
    const int32_t index = m_objects.Add(object);
    object->SetOwner(this);
    object->SetIndex(static_cast<int16_t>(index));
    return index;
}

void WorldContainer::RemoveObject(int32_t index)
{
    if (index < 0 || index >= GetObjectCount())
        return;
    IsoObject* object = m_objects[index];
    // Links of an object left out of the last query are stale: only one found
    // in the list is taken out of it.
    for (IsoObject* drawn = m_drawHead; drawn; drawn = drawn->GetNext()) {
        if (drawn == object) {
            Unlink(object);
            --m_drawCount;
            break;
        }
    }
    // The object is detached but not deleted: ownership passes back to the caller.
    object->SetOwner(nullptr);
    object->SetIndex(-1);
    // Later objects move down one place and are renumbered: taking out index 1 of four turns 2 and
    // 3 into 1 and 2.
    m_objects.RemoveAt(index);
    for (int32_t i = index; i < GetObjectCount(); ++i)
        m_objects[i]->SetIndex(static_cast<int16_t>(i));
}

// Permutes the given objects among the places they already hold and leaves all others where they
// are. Given C at 5 and A at 2, the sorted places are 2 and 5, so C goes to 2 and A to 5.
void WorldContainer::Reorder(const std::vector<IsoObject*>& objects)
{
    std::vector<IsoObject*> present;
    std::vector<int32_t> slots;
    for (IsoObject* object : objects) {
        const int32_t index = object ? object->GetIndex() : -1;
        // Null, an object that is not in this world's list and a repeated object are passed over,
        // so present and slots stay equally long and no place is filled twice.
        if (index < 0 || index >= GetObjectCount() || m_objects[index] != object ||
            std::find(slots.begin(), slots.end(), index) != slots.end())
            continue;
        present.push_back(object);
        slots.push_back(index);
    }
    std::sort(slots.begin(), slots.end());
    for (size_t i = 0; i < slots.size(); ++i) {
        m_objects[slots[i]] = present[i];
        present[i]->SetIndex(static_cast<int16_t>(slots[i]));
    }
}

void WorldContainer::ClearObjectList()
{
    // The objects are dropped from both lists without being deleted, unlike in DeleteObjects.
    EmptyDrawList();
    m_objects.RemoveAll();
}

void WorldContainer::EmptyDrawList() noexcept
{
    // The objects keep their old links; InsertDrawOrder overwrites them when an object is next
    // collected.
    m_drawCount = 0;
    m_drawHead = nullptr;
    m_drawTail = nullptr;
}

int32_t WorldContainer::CollectInRect(const PlatRect& rect, bool sorted)
{
    EmptyDrawList();
    for (IsoObject* object : m_objects) {
        if (RectsMeet(object->GetScreenRect(), rect)) {
            InsertDrawOrder(object, sorted);
            ++m_drawCount;
        }
    }
    // The count of the whole world, not of the objects that met the rectangle; that one is
    // m_drawCount.
    return GetObjectCount();
}

void WorldContainer::InsertDrawOrder(IsoObject* object, bool sorted)
{
    // Clears what an earlier correction remembered, which could otherwise block a move in this
    // frame.
    object->SetRememberedPrevious(IsoObject::kNoneLink);
    IsoObject* before = nullptr;
    if (sorted) {
        before = m_drawHead;
        // Passes every object that does not sort after the new one, so equals keep their order in
        // the object list. Unsorted, before stays null and the object goes to the tail.
        while (before && !SortsBefore(object, before))
            before = before->GetNext();
    }
    object->SetNext(before);
    object->SetPrevious(before ? before->GetPrevious() : m_drawTail);
    if (object->GetPrevious())
        object->GetPrevious()->SetNext(object);
    else
        m_drawHead = object;
    if (before)
        before->SetPrevious(object);
    else
        m_drawTail = object;
}

// The object must be in the draw list: for one that is not, its null or stale links would
// overwrite the head or tail.
void WorldContainer::Unlink(IsoObject* object) noexcept
{
    IsoObject* previous = object->GetPrevious();
    IsoObject* next = object->GetNext();
    if (previous)
        previous->SetNext(next);
    else
        m_drawHead = next;
    if (next)
        next->SetPrevious(previous);
    else
        m_drawTail = previous;
    object->SetNext(nullptr);
    object->SetPrevious(nullptr);
}

void WorldContainer::MoveBefore(IsoObject* anchor, IsoObject* moved)
{
    // Unlinking the anchor itself would lose the place to insert at.
    if (anchor == moved)
        return;
    Unlink(moved);
    // Read only after the unlinking: had moved stood right before the anchor, the earlier value
    // would be moved itself. The tail needs no care here, as the anchor still follows.
    IsoObject* previous = anchor->GetPrevious();
    moved->SetPrevious(previous);
    moved->SetNext(anchor);
    anchor->SetPrevious(moved);
    if (previous)
        previous->SetNext(moved);
    else
        m_drawHead = moved;
}

// Each object P is compared with those after it; the first that lies behind P
// is moved in front of it and takes its place in the walk. Remembered links
// stop a pair from trading places back; the move budget stops longer cycles
// that level boxes can make, so a frame always ends.
void WorldContainer::CorrectDrawOrder()
{
    // Boxes are computed once per pass, which holds because the correction changes links and never
    // positions.
    for (IsoObject* object = m_drawHead; object; object = object->GetNext())
        FillReferenceBox(object);
    // One move per ordered pair, so 3 objects get 9; 64 bits keep the square from overflowing.
    int64_t budget = int64_t{m_drawCount} * m_drawCount;
    for (IsoObject* p = m_drawHead; p; p = p->GetNext()) {
        if (!p->GetReferenceBox().valid)
            continue;
        for (IsoObject* q = p->GetNext(); q; q = q->GetNext()) {
            const IsoObject::ReferenceBox& pb = p->GetReferenceBox();
            const IsoObject::ReferenceBox& qb = q->GetReferenceBox();
            // An object that starts at or beyond p's far end in z or y is rightly drawn after p,
            // and two that do not meet on screen cannot cover each other.
            if (!qb.valid || qb.z0 >= pb.z1 || qb.y0 >= pb.y1 || !RectsMeet(p->GetScreenRect(), q->GetScreenRect()))
                continue;
            // When q lies wholly below p, its near x edge decides, otherwise its far one. With p
            // at x 10 to 20 and z 8 to 15, a q at x 15 to 30 and z 0 to 7 is behind, since 15 <
            // 20; reaching up to z 10 it is not, since 30 is not below 20.
            const bool behind = qb.z1 <= pb.z0 ? qb.x0 < pb.x1 : qb.x1 < pb.x1;
            // After a swap the old p is met as q. It remembers the neighbour that now precedes the
            // new p, so the test holds and the pair is not swapped back.
            if (!behind || q->GetRememberedPrevious() == p->GetPrevious())
                continue;
            // With the budget spent, the list is left as it stands: still complete, though perhaps
            // not fully corrected.
            if (budget-- <= 0)
                return;
            // Both links are remembered before MoveBefore changes them.
            p->SetRememberedPrevious(p->GetPrevious());
            q->SetRememberedPrevious(q->GetPrevious());
            MoveBefore(p, q);
            // The walk goes on from the moved object, which meets p again.
            p = q;
        }
    }
}

void WorldContainer::WorldToScreen(const IsoObject* object, int32_t width, int32_t height, int32_t& screenX,
                                   int32_t& screenY)
{
    const IsoBox& box = object->GetBox();
    const int32_t cx = object->GetX() + box.x + box.sizeX / 2;
    const int32_t cy = object->GetY() + box.y + box.sizeY / 2;
    // Projects the centre of the object's box and steps back half the given size to the top left
    // corner; z plays no part. For an object at (100, 40) with a 32 by 32 box at offset 0, the
    // centre is (116, 56), and a size of 64 by 48 gives 60 - 32 = 28 and 86 - 24 = 62.
    screenX = cx - cy - width / 2;
    screenY = (cx + cy) / 2 - height / 2;
}
