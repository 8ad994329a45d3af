#pragma once

#include <cstdint>

#include "UI/UIBase.h"

// Mopsa's offer to chase the villain: its button starts the chase at the
// area's chase point.
class MopsaChaseDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MopsaChaseDlg, UIBase);

    static constexpr int32_t kId = 3700;
    static constexpr int32_t kStart = 3702;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
