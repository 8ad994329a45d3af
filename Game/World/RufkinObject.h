#pragma once

#include <cstdint>

#include "Sys/NSysKeyList.h"
#include "World/IsoObject.h"
#include "World/ObjectType.h"

class GameWorld;
class WalkGrid;

// The base of every object of the game world: adds to IsoObject timed
// animation, a footprint on the walk grid with its blocking bits, a
// selectable and a visible flag, a frame sound, a voice sample and the
// numeric property codes through which level data configure objects.
class RufkinObject : public IsoObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RufkinObject, IsoObject);

    // The current animation id before any was started.
    static constexpr int32_t kNoAnimationId = 156;
    // Full volume of a frame sound.
    static constexpr int32_t kFullVolume = 127;

    // Tile footprint relative to the object's tile, edges inclusive.
    struct Footprint {
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t x1 = 0;
        int32_t y1 = 0;
    };

    // The animation is timed from the object's making: timed from the
    // program's start, its first update would step by how long the program
    // had run, which a loaded game does not repeat.
    RufkinObject();

    // The frame-changed hook: plays the frame's sound.
    void OnFrameChanged() override { PlayFrameSound(); }

    void PlayFrameSound();
    // The type's property codes, then the object's own.
    virtual void ApplyProperties();
    // Takes the object's blocking bits and footprint into the walk grid.
    virtual void OnAddedToWorld();
    // Once a frame.
    virtual void Update() { Animate(); }
    // Property 203 asks the object to follow the chase; only floor objects do.
    virtual void SetFollowsChase(int32_t /*value*/) {}
    virtual void SetSelectable(bool selectable) { m_selectable = selectable; }
    virtual bool IsSelectable() const { return m_selectable; }
    // Type tests; the character classes answer true for their own.
    virtual bool IsPlayer() const { return false; }
    virtual bool IsMovingCharacter() const { return false; }
    virtual bool IsSuspect() const { return false; }
    virtual bool IsVillain() const { return false; }
    virtual bool IsDogHero() const { return false; }
    // False once a computer player found no path to the object.
    virtual bool IsActive() const { return m_reachable; }
    virtual void SetReachable(bool reachable);
    // Speed settings (properties 600 and 601, value / 1000); only moving
    // characters keep them.
    virtual void SetSpeedSetting(uint16_t /*key*/, float /*value*/) {}

    // Starts animation id at frame 0, timed by its frames per second; the
    // id's index in the type, or -1 when id is already playing.
    int32_t StartAnimation(int32_t id);

    // How far the object's animation has played: the id asked for last and
    // its index in the type (-1 when the type lacks it), what is showing,
    // the ms since the last step and the frame period in ms (-1 for none).
    struct AnimationPhase {
        int32_t id = kNoAnimationId;
        int32_t index = -1;
        Showing showing;
        uint32_t sinceStep = 0;
        int32_t period = -1;

        bool operator==(const AnimationPhase&) const = default;
    };
    AnimationPhase CurrentAnimationPhase() const;
    // Takes the animation up where a phase left it, the next step due as
    // it was.
    void ResumeAnimationPhase(const AnimationPhase& phase);

    // Steps one frame for each whole frame period since the last step.
    void Animate();
    // Whether the animation showing still steps: one frame, no frame rate,
    // or played once to its last frame, it stands however long it waits.
    bool StepsOn() const;
    // Moves the object and its footprint.
    void MoveTo(int32_t x, int32_t y, int32_t z);
    // The object's tile relative to the walk grid.
    int32_t TileX() const;
    int32_t TileY() const;
    // True when the footprint placed at grid tile (tx, ty) leaves the grid or
    // covers a blocked tile.
    bool IsFootprintBlocked(int32_t tx, int32_t ty) const;
    void ComputeFootprint();
    // Puts the blocking bits on the tiles under the marked box, taking back
    // the object's previous mark first; UnmarkFootprint takes back exactly
    // that mark, and a mark made before the grid was last built or cleared is
    // forgotten untouched.
    void MarkFootprint();
    void UnmarkFootprint();
    // The game controller of the object's world, or null.
    GameWorld* GetWorld() const;

    bool IsVisible() const noexcept { return m_visible; }
    void SetVisible(bool visible) noexcept { m_visible = visible; }
    // In the world's pickable list through property 901.
    bool IsListed() const noexcept { return m_listed; }
    int32_t GetBlockingBits() const noexcept { return m_blockingBits; }
    void SetBlockingBits(int32_t bits) noexcept { m_blockingBits = bits; }
    int32_t GetVoiceSample() const noexcept { return m_voiceSample; }
    void SetVoiceSample(int32_t sample) noexcept { m_voiceSample = sample; }
    int32_t GetCurrentAnimationId() const noexcept { return m_currentAnimationId; }
    int32_t GetAnimationIndex() const noexcept { return m_animationIndex; }
    int32_t GetFramePeriod() const noexcept { return m_framePeriod; }
    const Footprint& GetFootprint() const noexcept { return m_footprint; }
    bool IsMarkedBoxTaken() const noexcept { return m_markedBoxTaken; }
    const IsoBox& GetMarkedBox() const noexcept { return m_markedBox; }

protected:
    // Every entry of the type's property list, then of the object's own.
    template <typename Apply>
    void ForEachProperty(Apply apply)
    {
        if (const ObjectType* type = GetType()) {
            const NSysKeyList& list = type->GetProperties();
            for (int32_t i = 0; i < list.GetCount(); ++i)
                apply(list.GetEntry(i));
        }
        const NSysKeyList& own = GetProperties();
        for (int32_t i = 0; i < own.GetCount(); ++i)
            apply(own.GetEntry(i));
    }

private:
    struct LightParameters;
    // The tiles, bits and grid build of the object's mark on the walk grid.
    struct Mark {
        WalkGrid* grid = nullptr;
        uint32_t build = 0;
        int32_t bits = 0;
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t x1 = 0;
        int32_t y1 = 0;
    };

    void ApplyProperty(const NSysKeyListEntry& entry, LightParameters& light);
    WalkGrid* GetWalkGrid() const;
    bool CurrentFrameHasBox(int32_t key) const;

    bool m_reachable = true;
    int32_t m_currentAnimationId = kNoAnimationId;
    int32_t m_animationIndex = kNoAnimationId;
    uint32_t m_frameTime = 0;
    int32_t m_framePeriod = -1;
    bool m_selectable = false;
    bool m_listed = false;
    int32_t m_blockingBits = 0;
    int32_t m_voiceSample = 2;
    Footprint m_footprint;
    IsoBox m_markedBox;
    bool m_markedBoxTaken = false;
    bool m_visible = true;
    Mark m_mark;
};
