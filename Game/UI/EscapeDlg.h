#pragma once

#include "UI/UIBase.h"

// The in-game menu: quit, back to the main menu, resume, rules, options and
// saving (offered only outside network games and while no chase runs).
class EscapeDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(EscapeDlg, UIBase);

    static constexpr int32_t kId = 4300;
    enum Control : int32_t {
        kQuit = 4301,
        kToMenu = 4302,
        kResume = 4303,
        kRules = 4304,
        kOptions = 4305,
        kSave = 4306,
    };

    void Update() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;
};
