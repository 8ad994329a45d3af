#pragma once

#include <cstdint>

#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxElement.h"
#include "Sys/NSysRef.h"

// A playing animation: Update steps the frame by the engine clock at the
// animation's rate, keeping the remainder of a step for the next call, and
// Draw puts every layer's frame image at its offset.
class NGfxElementAnimation : public NGfxElement {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxElementAnimation, NGfxElement);

    // Update's answers besides 0 (nothing changed).
    static constexpr int32_t kStepped = -1;
    static constexpr int32_t kHeld = 1;     // play-once, held on its last frame
    static constexpr int32_t kWrapped = 2;  // loop, back at the first frame
    static constexpr int32_t kTurned = 3;   // ping-pong, direction turned

    // "Filename" (optional) through the global factory, then Start(0).
    bool Import(const NSysScriptValue* parameters) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    int32_t Update(NSysObject* window) override;
    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;

    // Frame and first frame 0, stopped; the frame count is the animation's.
    void SetAnimation(NGfxAnimation* animation) noexcept;
    NGfxAnimation* GetAnimation() const noexcept { return m_animation.Get(); }
    void SetFrame(int32_t frame) noexcept { m_frame = frame; }
    int32_t GetFrame() const noexcept { return m_frame; }
    void SetFirstFrame(int32_t frame) noexcept { m_firstFrame = frame; }
    int32_t GetDirection() const noexcept { return m_direction; }
    // Plays from time (ms, engine clock), or from now when time is 0.
    void Start(uint64_t time) noexcept;
    void Stop() noexcept { m_playing = false; }
    bool IsPlaying() const noexcept { return m_playing; }
    uint64_t GetLastStepTime() const noexcept { return m_lastStep; }

private:
    int32_t StepOnce(int32_t steps) noexcept;
    int32_t StepLoop(int32_t steps) noexcept;
    int32_t StepPingPong(int32_t steps) noexcept;

    NSysRef<NGfxAnimation> m_animation;
    int32_t m_frame = 0;
    int32_t m_direction = 1;
    uint64_t m_lastStep = 0;
    int32_t m_firstFrame = 0;
    int32_t m_frameCount = 0;
    bool m_playing = false;
};
