/*
 * Plays an animation inside a window, stepping by elapsed time and not by the number of calls.
 * SetAnimation installs the animation and leaves it stopped at frame 0, so Start has to come after
 * it. Each Update then turns the time since the last step into whole frames and hands them to the
 * stepper for the animation's play mode, answering 0 when no step was due. Draw puts the layers of
 * the current frame on the surface.
 */
#include "Gfx/NGfxElementAnimation.h"

#include <algorithm>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxImage.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysScriptValue.h"

bool NGfxElementAnimation::Import(const NSysScriptValue* parameters)
{
    if (!NGfxElement::Import(parameters))
        return false;
    const NSysScriptValue* name = parameters->FindChild("Filename");
    NGfxFactory* factory = NGfxFactory::Get();
    // A name that is absent or does not load is no failure of Import. An element without an
    // animation measures 0 by 0 and draws nothing.
    if (name && name->GetType() == NSysScriptValue::kString && factory) {
        if (NGfxAnimation* animation = factory->LoadAnimation(name->GetString(), nullptr)) {
            SetAnimation(animation);
            // Gives back the count that LoadAnimation handed to its caller; from here on the
            // element keeps the animation through m_animation.
            factory->Release(animation);
        }
    }
    Start(0);
    return true;
}

int32_t NGfxElementAnimation::GetWidth()
{
    return m_animation ? m_animation->GetWidth() : 0;
}

int32_t NGfxElementAnimation::GetHeight()
{
    return m_animation ? m_animation->GetHeight() : 0;
}

void NGfxElementAnimation::SetAnimation(NGfxAnimation* animation) noexcept
{
    m_animation.Reset(animation);
    m_frame = 0;
    m_firstFrame = 0;
    m_playing = false;
    m_frameCount = animation ? animation->GetFrameCount() : 0;
}

void NGfxElementAnimation::Start(uint64_t time) noexcept
{
    m_playing = true;
    // Zero stands for the current time, so it cannot be passed as a real start time.
    m_lastStep = time != 0 ? time : NSysGetTime();
}

int32_t NGfxElementAnimation::Update(NSysObject*)
{
    if (!m_animation || !m_playing || m_animation->GetRate() == 0)
        return 0;
    const uint64_t period = 1000u / m_animation->GetRate();
    const uint64_t now = NSysGetTime();
    // When the clock is not past the last step, as after a Start with a later time, the answer is
    // 0 steps; the unsigned subtraction would otherwise wrap to a huge number.
    const uint64_t steps = now > m_lastStep ? (now - m_lastStep) / period : 0;
    if (steps == 0)
        return 0;
    // Moves on by whole periods and not to now, so the remainder counts towards the next frame:
    // with a period of 66 and 150 elapsed, 2 steps use up 132 and 18 carry over.
    m_lastStep += steps * period;
    // Without a frame past the first there is nowhere to step to.
    const int32_t span = m_frameCount - m_firstFrame;
    // Also keeps the modulo by span below from dividing by zero.
    if (span <= 0)
        return 0;
    switch (m_animation->GetPlayMode()) {
    case NGfxAnimation::kOnce:
        // Enough steps to reach the last frame from anywhere and be held
        // there: a long gap ends on the last frame, not a middle one.
        return StepOnce(static_cast<int32_t>(std::min<uint64_t>(steps, uint64_t(m_frameCount) + 1)));
    case NGfxAnimation::kLoop:
        // Whole rounds end on the frame they began with, so just the rest is walked: with a span
        // of 10, 23 steps become 3.
        return StepLoop(static_cast<int32_t>(steps % uint64_t(span)));
    case NGfxAnimation::kPingPong:
        return StepPingPong(static_cast<int32_t>(steps % uint64_t(span)));
    default:
        return 0;
    }
}

int32_t NGfxElementAnimation::StepOnce(int32_t steps) noexcept
{
    int32_t answer = kStepped;
    for (int32_t i = 0; i < steps; ++i) {
        // Held is answered once a step finds the last frame already showing. With 3 frames, 2
        // steps from frame 0 reach frame 2 and answer kStepped; a third answers kHeld.
        if (m_frame >= m_frameCount - 1) {
            m_frame = m_frameCount - 1;
            answer = kHeld;
        } else {
            ++m_frame;
        }
    }
    return answer;
}

int32_t NGfxElementAnimation::StepLoop(int32_t steps) noexcept
{
    bool wrapped = false;
    for (int32_t i = 0; i < steps; ++i) {
        if (++m_frame >= m_frameCount) {
            // Wraps to m_firstFrame, so the frames before it are not repeated.
            m_frame = m_firstFrame;
            wrapped = true;
        }
    }
    return wrapped ? kWrapped : kStepped;
}

int32_t NGfxElementAnimation::StepPingPong(int32_t steps) noexcept
{
    // A span of one frame takes no steps (the modulo), so both turns land
    // inside [first, count).
    bool turned = false;
    for (int32_t i = 0; i < steps; ++i) {
        if (m_direction > 0) {
            if (m_frame >= m_frameCount - 1) {
                m_direction = -1;
                // The turning step already moves back, so the end frame is not shown twice: with 4
                // frames, frame 3 is followed by 2.
                m_frame = m_frameCount - 2;
                turned = true;
            } else {
                ++m_frame;
            }
        } else if (m_frame <= m_firstFrame) {
            m_direction = 1;
            m_frame = m_firstFrame + 1;
            turned = true;
        } else {
            --m_frame;
        }
    }
    return turned ? kTurned : kStepped;
}

void NGfxElementAnimation::Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject*)
{
    NGfxAnimation* animation = m_animation.Get();
    // The frame is tested against the animation's own count, not the copy SetAnimation took.
    if (!animation || !surface || m_frame < 0 || m_frame >= animation->GetFrameCount())
        return;
    for (int32_t layer = 0; layer < animation->GetLayerCount(); ++layer) {
        const NGfxAnimFrame frame = NGfxAnimFrame::Load(animation->GetFrame(layer, m_frame));
        // A negative index means this layer shows nothing in this frame; the other layers are
        // still drawn.
        if (frame.image < 0)
            continue;
        if (const NGfxImage* image = animation->GetImage(frame.image))
            image->Draw(surface, x + frame.x, y + frame.y, -1, -1, 0, 0, 0, 0);
    }
}
