/*
 * Supplies the constants that turn the shared spin dialog into the chaos wheel, which stays up
 * 12000 ms on the application stopwatch.
 */
#pragma once

#include "Base/DialogIds.h"
#include "UI/SpinWheelDlg.h"

// The wheel of chaos's spin (4100), from "SpinChaosWheelDlg1" to "12".
class SpinChaosWheelDlg final : public SpinWheelDlg {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SpinChaosWheelDlg, SpinWheelDlg);

    using enum DialogIds::SpinChaosWheelDlg::Control;
    static constexpr Kind kKind{SharedRandom::Wheel::chaos,
                                DialogIds::kSpinChaosWheelDlg,
                                "SpinChaosWheelDlg",
                                kWheel,
                                kPointCaption,
                                kTimedCaption,
                                12000};

    // The base keeps a reference to the kind, so it must have static storage.
    SpinChaosWheelDlg() : SpinWheelDlg(kKind) {}
};
