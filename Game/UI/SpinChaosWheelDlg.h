#pragma once

#include "UI/SpinWheelDlg.h"

// The wheel of chaos's spin (4100), from "SpinChaosWheelDlg1" to "12".
class SpinChaosWheelDlg final : public SpinWheelDlg {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SpinChaosWheelDlg, SpinWheelDlg);

    static constexpr int32_t kId = 4100;
    static constexpr Kind kKind{SharedRandom::Wheel::chaos, kId, "SpinChaosWheelDlg", 4101, 4102, 4103, 12000};

    SpinChaosWheelDlg() : SpinWheelDlg(kKind) {}
};
