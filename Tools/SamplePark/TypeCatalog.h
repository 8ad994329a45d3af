#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sys/NSysKeyList.h"
#include "World/FrameSound.h"
#include "World/IsoBox.h"
#include "World/IsoFrames.h"
#include "World/ObjectType.h"
#include "World/ObjectTypeHandle.h"
#include "World/ObjectTypeSource.h"

// Object types built from plain descriptions, standing in for the resource
// manager: a test (or a whole-game harness) describes its types, and worlds
// get them by name through GetBaseObject with the same counted handles.

struct FrameDescription {
    int32_t dx = 0;
    int32_t dy = 0;
    std::vector<IsoBox> boxes;
    // The frame names a sound.
    bool sound = false;
};

struct AnimationDescription {
    uint16_t id = 0;
    int32_t playMode = IsoFrames::playLoop;
    uint8_t fps = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<FrameDescription> frames;
    // The animation is listed but cannot be loaded.
    bool unloadable = false;
};

struct TypeDescription {
    // The resource name, and the name the type stores.
    std::string name;
    // A name of the object class registry; an unregistered one gives a type
    // without a class.
    std::string className;
    int16_t category = 0;
    // Any order; sorted by id.
    std::vector<AnimationDescription> animations;
    // Integer properties of the type.
    std::vector<std::pair<uint16_t, int32_t>> properties;
};

class FakeFrameSound : public FrameSound {};

class FakeAnimation : public IsoFrames {
public:
    explicit FakeAnimation(const AnimationDescription& description);

    int32_t GetFrameCount() const override { return static_cast<int32_t>(m_frames.size()); }
    uint8_t GetFramesPerSecond() const override { return m_fps; }
    int32_t GetPlayMode() const override { return m_playMode; }
    int32_t GetFrameWidth() const override { return m_width; }
    int32_t GetFrameHeight() const override { return m_height; }
    int32_t GetScreenDx(int32_t frame) const override { return Data(frame).dx; }
    int32_t GetScreenDy(int32_t frame) const override { return Data(frame).dy; }
    int32_t GetBoxCount(int32_t frame) const override { return static_cast<int32_t>(Data(frame).boxes.size()); }
    const IsoBox& GetBox(int32_t frame, int32_t index) const override;
    int32_t FindBox(int32_t frame, int32_t key) const override;
    void SetBox(int32_t frame, const IsoBox& box) override;
    FrameSound* GetSound(int32_t frame) const override { return Data(frame).sound.get(); }
    int32_t GetLayerCount(int32_t frame) const override { return static_cast<int32_t>(Data(frame).layers.size()); }
    Layer GetLayer(int32_t frame, int32_t index) const override { return Data(frame).layers.at(size_t(index)); }

    void SetFramesPerSecond(uint8_t fps) noexcept { m_fps = fps; }
    // A frame has no layers until they are set.
    void SetLayers(int32_t frame, std::vector<Layer> layers) { m_frames.at(size_t(frame)).layers = std::move(layers); }

private:
    struct FrameData {
        int32_t dx;
        int32_t dy;
        std::vector<IsoBox> boxes;
        std::unique_ptr<FakeFrameSound> sound;
        std::vector<Layer> layers;
    };
    // Checks the frame index: a caller outside the frames is a fault.
    const FrameData& Data(int32_t frame) const;
    // Inserts after the boxes of the same or a lower key.
    static void AddBox(std::vector<IsoBox>& boxes, const IsoBox& box);

    uint8_t m_fps;
    int32_t m_playMode;
    int32_t m_width;
    int32_t m_height;
    std::vector<FrameData> m_frames;
};

class FakeObjectType : public ObjectType {
public:
    explicit FakeObjectType(const TypeDescription& description);

    const char* GetName() const override { return m_name.c_str(); }
    const NSysClassInfo* GetObjectClass() const override { return m_class; }
    int16_t GetCategory() const override { return m_category; }
    const NSysKeyList& GetProperties() const override { return m_properties; }
    int32_t GetAnimationCount() const override { return static_cast<int32_t>(m_animations.size()); }
    uint16_t GetAnimationId(int32_t index) const override { return m_animations.at(size_t(index)).id; }
    int32_t FindAnimation(int32_t id) const override;
    IsoFrames* GetAnimation(int32_t index) override;
    // Records the index in unloaded.
    void UnloadAnimation(int32_t index) override { unloaded.push_back(index); }

    std::vector<int32_t> unloaded;

    NSysKeyList& Properties() noexcept { return m_properties; }
    FakeAnimation& Animation(uint16_t id);
    // Changes the stored name (a level saves it).
    void SetName(std::string name) { m_name = std::move(name); }

private:
    struct Entry {
        uint16_t id;
        bool unloadable;
        std::unique_ptr<FakeAnimation> animation;
    };

    std::string m_name;
    const NSysClassInfo* m_class;
    int16_t m_category;
    NSysKeyList m_properties;
    std::vector<Entry> m_animations;
};

class TypeCatalog;

class FakeTypeHandle : public ObjectTypeHandle {
public:
    FakeTypeHandle(std::string name, TypeCatalog& catalog) : m_name(std::move(name)), m_catalog(catalog) {}
    virtual ~FakeTypeHandle() = default;

    void AddRef() override { ++m_references; }
    void Release() override;
    const char* GetName() const override { return m_name.c_str(); }
    ObjectType* GetLoaded() override;

    int32_t References() const noexcept { return m_references; }
    int32_t LoadAttempts() const noexcept { return m_loadAttempts; }

private:
    std::string m_name;
    TypeCatalog& m_catalog;
    int32_t m_references = 0;
    int32_t m_loadAttempts = 0;
};

class TypeCatalog : public ObjectTypeSource {
public:
    TypeCatalog() = default;
    TypeCatalog(const TypeCatalog&) = delete;
    TypeCatalog& operator=(const TypeCatalog&) = delete;
    // Gives up the catalog's own reference on each handle: a handle that a
    // world still holds then outlives the catalog and shows up as a leak.
    ~TypeCatalog();

    FakeObjectType& Add(const TypeDescription& description);
    // A type that is listed but cannot be loaded (a later load may succeed).
    void SetLoadable(const std::string& name, bool loadable);

    ObjectTypeHandle* GetBaseObject(const char* name) override;

    // The handle of that name, made when new, without a reference for the
    // caller.
    FakeTypeHandle& Handle(const std::string& name);
    // References held on the handle, the catalog's own included; 0 before the
    // first request.
    int32_t References(const std::string& name) const;
    FakeObjectType* Find(const std::string& name);

private:
    friend class FakeTypeHandle;

    struct Type {
        std::unique_ptr<FakeObjectType> type;
        bool loadable = true;
    };

    static std::string Fold(const std::string& name);

    std::map<std::string, Type> m_types;
    std::map<std::string, FakeTypeHandle*> m_handles;
};

// Registers the six object classes of the world under their level names
// ("ClassTypeFloor" and the others).
void RegisterWorldObjectClasses();
