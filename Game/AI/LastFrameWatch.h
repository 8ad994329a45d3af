#pragma once

class RufkinObject;

// Tells when a character's current animation has shown its last frame since
// the watch was armed. The frame-changed hook reports every frame shown, so a
// last frame stepped over within one slow update still counts, and a last
// frame that was already showing when the watch was armed does not: a second
// idle cycle really plays a cycle.
class LastFrameWatch {
public:
    // From the start of the action (or transition) whose end is awaited.
    void Arm() noexcept
    {
        m_seen = false;
        m_reported = false;
    }
    // From the owner's frame-changed hook.
    void OnFrameChanged(const RufkinObject& object) noexcept;
    // True once the last frame was shown since Arm. An animation that is
    // missing or has no frames never shows one: it counts as ended at once,
    // with one log line naming who, so that nothing waits for ever on bad
    // data.
    bool HasEnded(const RufkinObject& object, const char* who);
    // Whether the last frame has shown since Arm, for a watch taken up again
    // elsewhere (a loaded game) with Resume.
    bool Seen() const noexcept { return m_seen; }
    void Resume(bool seen) noexcept { m_seen = seen; }

private:
    bool m_seen = false;
    bool m_reported = false;
};
