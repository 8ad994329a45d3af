#pragma once

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The in-game menu: quit, back to the main menu, resume, rules, options and
// saving (offered only outside network games and while no chase runs).
class EscapeDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(EscapeDlg, UIBase);

    using enum DialogIds::EscapeDlg::Control;

    void Update() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;
};
