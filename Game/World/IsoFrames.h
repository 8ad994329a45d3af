#pragma once

#include <cstdint>

#include "World/IsoBox.h"

class FrameSound;
class NGfxImage;

// One isometric animation of an object type, as the world uses it: the frame
// count, timing and size, and per frame the screen offset, the boxes and the
// sound. The animation loader implements it; an object keeps the pointer for
// as long as it holds its type. Frame indexes given to it are below the frame
// count.
class IsoFrames {
public:
    // How NextFrame and PreviousFrame step.
    enum PlayMode : int32_t { playOnce = 0, playLoop = 1, playPingPong = 2 };

    virtual int32_t GetFrameCount() const = 0;
    // 0 stops timed animation.
    virtual uint8_t GetFramesPerSecond() const = 0;
    virtual int32_t GetPlayMode() const = 0;
    virtual int32_t GetFrameWidth() const = 0;
    virtual int32_t GetFrameHeight() const = 0;

    // Offset of the frame's image from the object's projected position.
    virtual int32_t GetScreenDx(int32_t frame) const = 0;
    virtual int32_t GetScreenDy(int32_t frame) const = 0;

    // The frame's boxes in key order.
    virtual int32_t GetBoxCount(int32_t frame) const = 0;
    virtual const IsoBox& GetBox(int32_t frame, int32_t index) const = 0;
    // The index of the first box with that key, or -1.
    virtual int32_t FindBox(int32_t frame, int32_t key) const = 0;
    // Overwrites the first box with the box's key, or inserts it in key order.
    virtual void SetBox(int32_t frame, const IsoBox& box) = 0;

    // The frame's sound, or null.
    virtual FrameSound* GetSound(int32_t frame) const = 0;

    // One layer of a frame: its image (null: none) at an offset from the
    // object's screen position, with its draw flags.
    struct Layer {
        const NGfxImage* image = nullptr;
        int32_t dx = 0;
        int32_t dy = 0;
        int32_t flags = 0;
    };
    // Draw flags: both bits mark a shadow layer.
    static constexpr int32_t kShadowFlags = 0x30000;
    virtual int32_t GetLayerCount(int32_t frame) const = 0;
    virtual Layer GetLayer(int32_t frame, int32_t index) const = 0;

protected:
    ~IsoFrames() = default;
};
