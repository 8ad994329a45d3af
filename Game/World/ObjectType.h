#pragma once

#include <cstdint>

struct NSysClassInfo;
class NSysKeyList;
class IsoFrames;

// An object type (a base object): what every object placed from it shares.
// Its animations are sorted by id, ids unique.
class ObjectType {
public:
    // The name stored with the type, written back into saved levels.
    virtual const char* GetName() const = 0;
    // The record that creates objects of this type, or null when the type's
    // class name is not registered.
    virtual const NSysClassInfo* GetObjectClass() const = 0;
    virtual int16_t GetCategory() const = 0;
    // Applied by every object of the type before its own list.
    virtual const NSysKeyList& GetProperties() const = 0;

    virtual int32_t GetAnimationCount() const = 0;
    virtual uint16_t GetAnimationId(int32_t index) const = 0;
    // The index of the animation with that id, or -1.
    virtual int32_t FindAnimation(int32_t id) const = 0;
    // The animation at index, loaded first when needed; null when it cannot
    // be loaded (a later call tries again).
    virtual IsoFrames* GetAnimation(int32_t index) = 0;
    // Releases the images of the animation at index (a one-shot animation
    // does not stay in memory); the animation itself stays valid for the
    // objects that show it and loads its images again on use.
    virtual void UnloadAnimation(int32_t index) = 0;

protected:
    ~ObjectType() = default;
};
