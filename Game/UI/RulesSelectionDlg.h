#pragma once

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The rules pages during a game: back to the escape menu, or one of six
// pages shown in the text view.
class RulesSelectionDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RulesSelectionDlg, UIBase);

    using enum DialogIds::RulesSelectionDlg::Control;
    static constexpr int32_t kPages = 6;
    // A page button's id plus this is the page's heading in the text view.
    static constexpr int32_t kHeadingOffset = 52;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
