#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sys/NSysKeyList.h"
#include "Sys/NSysObject.h"
#include "World/BaseObjectAnimation.h"
#include "World/ObjectType.h"

class IsoAnimation;
class NSysFile;

// An object type read from a ".bobj" resource: the class of its objects, its
// isometric animations sorted by id, and the properties every object of the
// type applies before its own. Layout (little-endian): class name (64), name
// (64), int16 category, uint16 n, n entries of uint16 id, animation name (64)
// and int32 flags, then the property list in binary form.
class BaseObject : public NSysObject, public ObjectType {
public:
    NSYS_DECLARE_CREATABLE_CLASS(BaseObject, NSysObject);

    static constexpr size_t kNameSize = 64;
    static constexpr size_t kHeaderSize = 132;
    static constexpr size_t kEntrySize = 70;

    BaseObject() = default;
    ~BaseObject() override = default;

    // Reads the whole resource from the file's position; the animations come
    // by name from the resource manager. False, empty, when the data does not
    // hold its entries and a whole property list, or there is no manager.
    [[nodiscard]] bool Read(NSysFile* file);
    // Inserts in id order, replacing an entry of the same id; without the
    // lazy flag the animation loads now. Answers the entry's index; -1
    // without a resource manager.
    int32_t AddAnimation(uint16_t id, const char* name, int32_t flags);
    const BaseObjectAnimation& GetEntry(int32_t index) const { return m_animations.at(size_t(index)); }
    // The entry's animation, loaded first when needed; null when it cannot be.
    IsoAnimation* GetLoadedAnimation(int32_t index);

    const char* GetName() const override { return m_name.c_str(); }
    const NSysClassInfo* GetObjectClass() const override { return m_class; }
    int16_t GetCategory() const override { return m_category; }
    const NSysKeyList& GetProperties() const override { return m_properties; }
    int32_t GetAnimationCount() const override { return int32_t(m_animations.size()); }
    uint16_t GetAnimationId(int32_t index) const override { return GetEntry(index).id; }
    int32_t FindAnimation(int32_t id) const override;
    IsoFrames* GetAnimation(int32_t index) override;
    // Unloads the animation's images only: objects may still show it, and
    // its images load again when next drawn.
    void UnloadAnimation(int32_t index) override;

private:
    std::string m_name;
    int16_t m_category = 0;
    std::vector<BaseObjectAnimation> m_animations;
    NSysKeyList m_properties;
    const NSysClassInfo* m_class = nullptr;
};
