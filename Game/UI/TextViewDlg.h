#pragma once

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// One rules page during a game: its heading and its text, scrolled by a
// slider.
class TextViewDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TextViewDlg, UIBase);

    using enum DialogIds::TextViewDlg::Control;
    // A heading's id plus this is its text.
    static constexpr int32_t kTextOffset = 6;

    void ShowPage(int32_t heading);
    int32_t GetShownText() const noexcept { return m_shown; }
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    int32_t m_shown = 0;
};
