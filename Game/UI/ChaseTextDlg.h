#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The villain chase's texts, one per stage. The outcome stages (caught, got
// away) offer a continue button; the chase reads whether it was pressed.
class ChaseTextDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(ChaseTextDlg, UIBase);

    using enum DialogIds::ChaseTextDlg::Control;

    // The stage's text (0, 2, 3, 5 or 6); another stage keeps the text
    // shown before.
    void SetStage(int32_t stage);
    // Closes the dialog when it is the current one.
    void CloseIfCurrent();
    bool TextShown() const noexcept { return m_textShown; }
    bool ContinuePressed() const noexcept { return m_continuePressed; }

    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    bool m_textShown = false;
    bool m_continuePressed = false;
    // The text control on screen, 0 for none.
    int32_t m_text = 0;
};
