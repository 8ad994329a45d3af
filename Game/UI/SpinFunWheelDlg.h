#pragma once

#include "Base/DialogIds.h"
#include "UI/SpinWheelDlg.h"

// The wheel of fun's spin (4000), from "SpinFunWheelDlg1" to "12". It keeps
// itself in front of the other windows while it is drawn.
class SpinFunWheelDlg final : public SpinWheelDlg {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SpinFunWheelDlg, SpinWheelDlg);

    using enum DialogIds::SpinFunWheelDlg::Control;
    static constexpr Kind kKind{SharedRandom::Wheel::fun,
                                DialogIds::kSpinFunWheelDlg,
                                "SpinFunWheelDlg",
                                kWheel,
                                kPointCaption,
                                kTimedCaption,
                                18000};

    SpinFunWheelDlg() : SpinWheelDlg(kKind) {}

    void PreDraw(NGfxSurface* surface) override;
};
