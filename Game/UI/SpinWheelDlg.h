#pragma once

#include <cstdint>

#include "AI/SharedRandom.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Sys/NSysRef.h"
#include "UI/UIBase.h"

// A wheel spin on screen: the wheel animation turns to the segment the world
// drew when the dialog was made, its caption names the outcome once the
// wheel has nearly stopped, and when the spin's time is up the dialog hides
// and the outcome takes effect, exactly once. A new dialog is made for every
// spin; it cannot be replaced while it is current.
class SpinWheelDlg : public UIBase {
public:
    NSYS_DECLARE_CLASS(SpinWheelDlg, UIBase);

    // The caption shows once the wheel has passed this frame.
    static constexpr int32_t kCaptionFrame = 108;

    struct Kind {
        SharedRandom::Wheel wheel;
        int32_t id;
        // The first of the wheel's section names, followed by segment + 1.
        const char* section;
        int32_t wheelId;
        int32_t pointCaptionId;
        int32_t timedCaptionId;
        // How long the dialog stays after the spin starts (application stopwatch).
        uint32_t shownMs;
    };

    // Shows the wheel's dialog (a new one, its segment drawn) and starts its
    // spin, which becomes the spin in progress.
    static SpinWheelDlg* Open(SharedRandom::Wheel wheel);

    const Kind& GetKind() const noexcept { return m_kind; }
    // The outcome code of the drawn segment, kept until the spin ends.
    void SetOutcome(int32_t outcome) noexcept { m_outcome = outcome; }
    int32_t GetOutcome() const noexcept { return m_outcome; }
    // The clock starts, the captions hide and the wheel turns from its first
    // frame; the effects volume is applied again.
    void StartSpin();
    // Started and its time not yet up.
    bool IsSpinning() const noexcept { return m_spinning; }
    bool IsOutcomeApplied() const noexcept { return m_applied; }

    void Draw(NGfxSurface* surface) override;

protected:
    explicit SpinWheelDlg(const Kind& kind) : m_kind(kind) {}

private:
    void EndSpin();

    const Kind& m_kind;
    uint32_t m_startTime = 0;
    bool m_spinning = false;
    NSysRef<NGfxElementAnimation> m_wheel;
    int32_t m_outcome = -1;
    bool m_applied = false;
};
