#pragma once

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// Asks whether to leave the game, to the main menu or out of the program.
// Confirming tells the other machines of a network game, then ends the game.
class ReallyExitDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(ReallyExitDlg, UIBase);

    using enum DialogIds::ReallyExitDlg::Control;
    // The setup record's state that makes the program leave.
    static constexpr int32_t kQuitState = 2;

    void Setup(bool toMenu);
    bool GoesToMenu() const noexcept { return m_toMenu; }
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    bool m_toMenu = true;
};
