/*
 * Builds object types in memory from plain descriptions and hands them out by name through
 * reference-counted handles. A handle holds no type: each GetLoaded call looks its name up in the
 * catalog's type map, so types and their loadable flags can change while handles are out. Both
 * maps are keyed by the folded name, which makes lookups ignore case. Object classes are resolved
 * while a type is being built, so RegisterWorldObjectClasses has to run before Add for a type to
 * get its class.
 */
#include "SamplePark/TypeCatalog.h"

#include <algorithm>
#include <cassert>

#include "Plat/PlatCaseFold.h"
#include "World/FloorObject.h"
#include "World/InteractiveObject.h"
#include "World/RedHerring.h"
#include "World/RufkinObject.h"
#include "World/StationaryObject.h"
#include "World/TrapComponent.h"
#include "World/WorldContainer.h"

FakeAnimation::FakeAnimation(const AnimationDescription& description)
    : m_fps(description.fps), m_playMode(description.playMode), m_width(description.width), m_height(description.height)
{
    for (const FrameDescription& frame : description.frames) {
        FrameData made{frame.dx, frame.dy, {}, frame.sound ? std::make_unique<FakeFrameSound>() : nullptr, {}};
        m_frames.push_back(std::move(made));
        for (const IsoBox& box : frame.boxes)
            AddBox(m_frames.back().boxes, box);
    }
}

const FakeAnimation::FrameData& FakeAnimation::Data(int32_t frame) const
{
    assert(frame >= 0 && size_t(frame) < m_frames.size());
    // Still checks the range when asserts are compiled out: a negative frame becomes a huge size_t
    // and at() throws.
    return m_frames.at(size_t(frame));
}

const IsoBox& FakeAnimation::GetBox(int32_t frame, int32_t index) const
{
    return Data(frame).boxes.at(size_t(index));
}

int32_t FakeAnimation::FindBox(int32_t frame, int32_t key) const
{
    const auto& boxes = Data(frame).boxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].key == key)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void FakeAnimation::SetBox(int32_t frame, const IsoBox& box)
{
    // Called only for its range check, since the indexing below has none.
    Data(frame);
    auto& boxes = m_frames[size_t(frame)].boxes;
    // Replacing in place keeps the order because the key is equal. If several boxes share the key,
    // the first is replaced.
    if (const int32_t i = FindBox(frame, box.key); i >= 0) {
        boxes[size_t(i)] = box;
        return;
    }
    AddBox(boxes, box);
}

void FakeAnimation::AddBox(std::vector<IsoBox>& boxes, const IsoBox& box)
{
    // Keys compare as unsigned, so negative ones sort last: with keys 1, 3, -1, a new box of key 3
    // goes in before -1, which counts as 4294967295.
    const auto after = std::find_if(boxes.begin(), boxes.end(), [&](const IsoBox& b) {
        return static_cast<uint32_t>(b.key) > static_cast<uint32_t>(box.key);
    });
    boxes.insert(after, box);
}

FakeObjectType::FakeObjectType(const TypeDescription& description)
    : m_name(description.name), m_class(WorldContainer::FindObjectClass(description.className.c_str())),
      m_category(description.category)
{
    for (const AnimationDescription& animation : description.animations) {
        m_animations.push_back({animation.id, animation.unloadable, std::make_unique<FakeAnimation>(animation)});
    }
    // Stable, so animations sharing an id keep their described order and FindAnimation returns the
    // first described.
    std::stable_sort(m_animations.begin(), m_animations.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    for (const auto& [key, value] : description.properties)
        m_properties.SetInteger(key, value);
}

int32_t FakeObjectType::FindAnimation(int32_t id) const
{
    for (size_t i = 0; i < m_animations.size(); ++i) {
        if (m_animations[i].id == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

IsoFrames* FakeObjectType::GetAnimation(int32_t index)
{
    Entry& entry = m_animations.at(size_t(index));
    return entry.unloadable ? nullptr : entry.animation.get();
}

FakeAnimation& FakeObjectType::Animation(uint16_t id)
{
    // Ignores the unloadable flag, unlike GetAnimation. An unknown id gives -1, which at() rejects
    // by throwing.
    return *m_animations.at(size_t(FindAnimation(id))).animation;
}

void FakeTypeHandle::Release()
{
    assert(m_references > 0);
    if (--m_references == 0) {
        // The erase must come first, as it reads m_name, a member that the delete destroys.
        m_catalog.m_handles.erase(m_name);
        delete this;
    }
}

ObjectType* FakeTypeHandle::GetLoaded()
{
    // Failed attempts count too.
    ++m_loadAttempts;
    const auto found = m_catalog.m_types.find(m_name);
    if (found == m_catalog.m_types.end() || !found->second.loadable)
        return nullptr;
    return found->second.type.get();
}

TypeCatalog::~TypeCatalog()
{
    // Releasing may erase the handle from the map: walk a copy.
    const auto handles = m_handles;
    for (const auto& [name, handle] : handles)
        handle->Release();
}

std::string TypeCatalog::Fold(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = PlatCaseFold::ToLower(c);
    return folded;
}

FakeObjectType& TypeCatalog::Add(const TypeDescription& description)
{
    // Adding a name again destroys the earlier type, so pointers to it go stale, but keeps the
    // loadable flag.
    Type& type = m_types[Fold(description.name)];
    type.type = std::make_unique<FakeObjectType>(description);
    return *type.type;
}

void TypeCatalog::SetLoadable(const std::string& name, bool loadable)
{
    // An unknown name gets an entry without a type, whose flag a later Add keeps.
    m_types[Fold(name)].loadable = loadable;
}

FakeObjectType* TypeCatalog::Find(const std::string& name)
{
    const auto found = m_types.find(Fold(name));
    return found == m_types.end() ? nullptr : found->second.type.get();
}

FakeTypeHandle& TypeCatalog::Handle(const std::string& name)
{
    const std::string folded = Fold(name);
    if (const auto found = m_handles.find(folded); found != m_handles.end())
        return *found->second;
    auto* handle = new FakeTypeHandle(folded, *this);
    // The catalog's own reference keeps the handle and its load count alive between requests: the
    // first GetBaseObject brings the count to 2, the caller's Release returns it to 1, and the
    // catalog's destructor drops the last.
    handle->AddRef();
    m_handles[folded] = handle;
    return *handle;
}

ObjectTypeHandle* TypeCatalog::GetBaseObject(const char* name)
{
    FakeTypeHandle& handle = Handle(name);
    handle.AddRef();
    return &handle;
}

int32_t TypeCatalog::References(const std::string& name) const
{
    const auto found = m_handles.find(Fold(name));
    return found == m_handles.end() ? 0 : found->second->References();
}

// The strings are what a TypeDescription gives as className.
void RegisterWorldObjectClasses()
{
    WorldContainer::RegisterObjectClass("ClassTypeFloor", &FloorObject::s_classRecord);
    WorldContainer::RegisterObjectClass("ClassTypeStationaryObject", &StationaryObject::s_classRecord);
    WorldContainer::RegisterObjectClass("ClassTypeInteractiveObject", &InteractiveObject::s_classRecord);
    WorldContainer::RegisterObjectClass("ClassTypeAnimatedObject", &RufkinObject::s_classRecord);
    WorldContainer::RegisterObjectClass("ClassTypePickup", &TrapComponent::s_classRecord);
    WorldContainer::RegisterObjectClass("ClassTypeNonPickup", &RedHerring::s_classRecord);
}
