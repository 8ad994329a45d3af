/*
 * Parses an object type from its binary resource and keeps its animations in a vector sorted by
 * id. Read checks the sizes and the property list before it hands the entries to AddAnimation,
 * which keeps the order that FindAnimation's binary search relies on. The other methods take an
 * index into that vector, so an index holds only until another entry is inserted before it.
 */
#include "World/BaseObject.h"

#include <algorithm>

#include "Plat/PlatByteReader.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysMemFile.h"
#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"
#include "World/WorldContainer.h"

bool BaseObject::Read(NSysFile* file)
{
    ResourceManager* manager = ResourceManager::Get();
    const int64_t length = int64_t{file->GetLength()} - file->GetPosition();
    if (!manager || length < int64_t(kHeaderSize))
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (file->Read(bytes.data(), uint32_t(bytes.size())) != bytes.size())
        return false;

    PlatByteReader in(bytes.data(), bytes.size());
    const std::string className = in.Name(kNameSize);
    const std::string name = in.Name(kNameSize);
    const int16_t category = in.I16();
    const uint16_t count = in.U16();
    // The count comes from the data, so it is checked before anything is sized by it: 3 entries
    // need 3 * 70 = 210 bytes still unread.
    if (in.Remaining() < size_t(count) * kEntrySize)
        return false;
    struct Listed {
        uint16_t id;
        std::string name;
        int32_t flags;
    };
    std::vector<Listed> listed(count);
    for (Listed& entry : listed) {
        entry.id = in.U16();
        entry.name = in.Name(kNameSize);
        entry.flags = in.I32();
    }
    NSysMemFile rest;
    rest.Attach(bytes.data() + in.Position(), uint32_t(in.Remaining()), 0);
    const bool listRead = m_properties.ReadBinary(&rest);
    // Detached before the result is tested, so that both outcomes let go of the buffer.
    rest.Detach();
    if (!listRead)
        return false;

    m_name = name;
    m_category = category;
    m_class = WorldContainer::FindObjectClass(className.c_str());
    // When an id is listed twice, the later entry replaces the earlier one.
    for (const Listed& entry : listed)
        AddAnimation(entry.id, entry.name.c_str(), entry.flags);
    return true;
}

int32_t BaseObject::AddAnimation(uint16_t id, const char* name, int32_t flags)
{
    ResourceManager* manager = ResourceManager::Get();
    if (!manager)
        return -1;
    BaseObjectAnimation entry;
    entry.id = id;
    entry.flags = flags;
    AnimationHandle* handle = manager->GetAnimation(name);
    entry.handle.Reset(handle);
    // Drops the reference that GetAnimation gave, only after the entry has taken its own; the
    // entry then keeps the handle alive for the Load below.
    handle->NSysObject::Release();
    if (!(flags & BaseObjectAnimation::kLazy))
        handle->Load();

    // Finds the first entry whose id is not smaller. With ids 10, 20 and 40, adding 30 stops at 40
    // and inserts at index 2, which moves 40 to index 3.
    const auto at = std::find_if(m_animations.begin(), m_animations.end(),
                                 [&](const BaseObjectAnimation& other) { return other.id >= id; });
    if (at != m_animations.end() && at->id == id) {
        *at = std::move(entry);
        return int32_t(at - m_animations.begin());
    }
    return int32_t(m_animations.insert(at, std::move(entry)) - m_animations.begin());
}

int32_t BaseObject::FindAnimation(int32_t id) const
{
    // The id is compared as a 32-bit value, so a negative one or one above 65535 matches no entry
    // and gives -1.
    const auto at = std::lower_bound(m_animations.begin(), m_animations.end(), id,
                                     [](const BaseObjectAnimation& entry, int32_t value) { return entry.id < value; });
    return at != m_animations.end() && at->id == id ? int32_t(at - m_animations.begin()) : -1;
}

IsoAnimation* BaseObject::GetLoadedAnimation(int32_t index)
{
    // An index out of range throws from at(), and so does the -1 of a failed FindAnimation, which
    // becomes a huge size_t.
    return m_animations.at(size_t(index)).handle->GetAnimation();
}

IsoFrames* BaseObject::GetAnimation(int32_t index)
{
    return GetLoadedAnimation(index);
}

void BaseObject::UnloadAnimation(int32_t index)
{
    m_animations.at(size_t(index)).handle->UnloadImages();
}
