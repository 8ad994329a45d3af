#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// Mopsa's offer to chase the villain: its button starts the chase at the
// area's chase point.
class MopsaChaseDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MopsaChaseDlg, UIBase);

    using enum DialogIds::MopsaChaseDlg::Control;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
