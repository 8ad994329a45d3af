#pragma once

#include "UI/SpinWheelDlg.h"

// The wheel of fun's spin (4000), from "SpinFunWheelDlg1" to "12". It keeps
// itself in front of the other windows while it is drawn.
class SpinFunWheelDlg final : public SpinWheelDlg {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SpinFunWheelDlg, SpinWheelDlg);

    static constexpr int32_t kId = 4000;
    static constexpr Kind kKind{SharedRandom::Wheel::fun, kId, "SpinFunWheelDlg", 4001, 4002, 4003, 18000};

    SpinFunWheelDlg() : SpinWheelDlg(kKind) {}

    void PreDraw(NGfxSurface* surface) override;
};
