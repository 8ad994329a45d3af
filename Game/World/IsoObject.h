#pragma once

#include <cstdint>

#include "Plat/PlatRect.h"
#include "Sys/NSysKeyList.h"
#include "Sys/NSysObject.h"
#include "World/IsoBox.h"

class IsoFrames;
class NSysFile;
class ObjectType;
class ObjectTypeHandle;
class WorldContainer;

// An object placed in an isometric world: a position in world pixels, a type
// whose animations it shows (animated form) or, for a type without
// animations, a plain box (box form), a box for depth ordering, a screen
// rectangle, its own property list and the links of its world's draw list.
//
// World axes: x and y on the ground, z up. The screen point of (x, y, z) is
// (x - y, (x + y) / 2 - z), every division truncating toward zero.
class IsoObject : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(IsoObject, NSysObject);

    // "None" for the remembered-previous draw-list link: never a real object,
    // never dereferenced.
    static inline IsoObject* const kNoneLink = reinterpret_cast<IsoObject*>(~uintptr_t{0});
    static constexpr uint16_t kNoAnimation = 0xFFFF;
    // SetAnimationFrame: keep the current value / leave it unchanged.
    static constexpr int32_t kCurrent = -1;
    static constexpr int32_t kUnchanged = -2;
    // A level stores each coordinate in 16 bits; the screen arithmetic relies
    // on positions staying within that range.
    static constexpr int32_t kMinCoordinate = -32768;
    static constexpr int32_t kMaxCoordinate = 32767;
    static constexpr bool InLevelRange(int32_t value) noexcept
    {
        return value >= kMinCoordinate && value <= kMaxCoordinate;
    }

    // The first box of the current frame in world pixels, ends inclusive:
    // the world fills it for each draw-order correction, so that the pairwise
    // comparisons read plain fields.
    struct ReferenceBox {
        bool valid = false;
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t z0 = 0;
        int32_t x1 = 0;
        int32_t y1 = 0;
        int32_t z1 = 0;
    };

    IsoObject() = default;
    IsoObject(const IsoObject&) = delete;
    IsoObject& operator=(const IsoObject&) = delete;
    // Releases the type.
    ~IsoObject() override;

    // Steps by the play mode; the new frame, or -1 when no step is possible
    // (box form, no current animation, the end of a one-shot animation).
    virtual int32_t NextFrame();
    virtual int32_t PreviousFrame();
    // Shows frame f of the current animation; the frame, or -1.
    virtual int32_t SetFrame(int32_t frame);
    // Moves the object and refreshes its screen rectangle and box.
    virtual void SetPosition(int32_t x, int32_t y, int32_t z);
    virtual void MoveBy(int32_t dx, int32_t dy, int32_t dz);
    // The object record of a level file. Read answers false on a short record
    // or an unreadable property list.
    [[nodiscard]] virtual bool Read(NSysFile* file);
    [[nodiscard]] virtual bool Write(NSysFile* file);
    // Runs after every frame change of the animated form.
    virtual void OnFrameChanged() {}

    // Makes the object one of the type's: position 0, the type's first
    // animation at frame 0, or an empty box.
    void AttachBaseObject(ObjectTypeHandle* handle);
    // Selects animation id a (kCurrent, kUnchanged) and frame f (the same), or
    // refreshes the box form; see the definition for the answers.
    int32_t SetAnimationFrame(int32_t a, int32_t f);
    void UpdateBox();

    // What an animated object shows: the id selected last, the animation
    // actually showing (its index in the type, -1 for none: an id the type
    // lacks leaves the previous one showing), its frame and the way a
    // ping-pong animation goes (1 or -1).
    struct Showing {
        uint16_t animationId = kNoAnimation;
        int32_t shownIndex = -1;
        uint16_t frame = 0;
        int8_t direction = 1;

        bool operator==(const Showing&) const = default;
    };
    Showing CurrentShowing() const noexcept;
    // Shows exactly that, its box and rectangle with it, as a frame already
    // shown: the frame-changed hook does not run. An index the type lacks
    // shows none; the box form shows nothing to take up.
    void ResumeShowing(const Showing& showing);

    WorldContainer* GetOwner() const noexcept { return m_owner; }
    void SetOwner(WorldContainer* owner) noexcept { m_owner = owner; }
    int16_t GetIndex() const noexcept { return m_index; }
    void SetIndex(int16_t index) noexcept { m_index = index; }

    ObjectTypeHandle* GetTypeHandle() const noexcept { return m_type; }
    // The loaded type, or null.
    ObjectType* GetType() const;
    // The type has animations.
    bool IsAnimated() const noexcept { return m_animated; }

    int32_t GetX() const noexcept { return m_x; }
    int32_t GetY() const noexcept { return m_y; }
    int32_t GetZ() const noexcept { return m_z; }
    int32_t GetSizeX() const noexcept { return m_sizeX; }
    int32_t GetSizeY() const noexcept { return m_sizeY; }
    int32_t GetSizeZ() const noexcept { return m_sizeZ; }
    // Box form: the box's sizes.
    void SetSize(int32_t sizeX, int32_t sizeY, int32_t sizeZ);

    uint16_t GetAnimationId() const noexcept { return m_animationId; }
    uint16_t GetFrame() const noexcept { return m_frame; }
    int8_t GetDirection() const noexcept { return m_direction; }
    // The current animation, or null.
    IsoFrames* GetAnimation() const noexcept { return m_animation; }

    const IsoBox& GetBox() const noexcept { return m_box; }
    const PlatRect& GetScreenRect() const noexcept { return m_screenRect; }
    NSysKeyList& GetProperties() noexcept { return m_properties; }
    const NSysKeyList& GetProperties() const noexcept { return m_properties; }

    // Draw-list links, kept by the world.
    IsoObject* GetNext() const noexcept { return m_next; }
    IsoObject* GetPrevious() const noexcept { return m_previous; }
    IsoObject* GetRememberedPrevious() const noexcept { return m_rememberedPrevious; }
    void SetNext(IsoObject* object) noexcept { m_next = object; }
    void SetPrevious(IsoObject* object) noexcept { m_previous = object; }
    void SetRememberedPrevious(IsoObject* object) noexcept { m_rememberedPrevious = object; }
    ReferenceBox& GetReferenceBox() noexcept { return m_referenceBox; }

private:
    // The frame that a step by the play mode reaches, forward or backward;
    // -1 when there is none.
    int32_t StepFrame(bool forward);
    void SetBoxFormRect();
    void SetAnimatedRect();

    WorldContainer* m_owner = nullptr;
    ObjectTypeHandle* m_type = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_z = 0;
    int32_t m_sizeX = 0;
    int32_t m_sizeY = 0;
    int32_t m_sizeZ = 0;
    uint16_t m_animationId = 0;
    uint16_t m_frame = 0;
    NSysKeyList m_properties;
    int16_t m_index = -1;
    IsoBox m_box;
    int8_t m_direction = 1;
    bool m_animated = false;
    PlatRect m_screenRect;
    IsoFrames* m_animation = nullptr;
    // m_animation's index in the type.
    int32_t m_shownIndex = -1;
    IsoObject* m_next = nullptr;
    IsoObject* m_previous = nullptr;
    IsoObject* m_rememberedPrevious = nullptr;
    ReferenceBox m_referenceBox;
};
