#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The winner: a human winner's name and the winner's character picture,
// for five seconds after it is built; then the game ends.
class WhoWonDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(WhoWonDlg, UIBase);

    using enum DialogIds::WhoWonDlg::Control;
    static constexpr uint32_t kShownMs = 5000;

    bool OnInitDialog() override;
    void Update() override;

private:
    uint32_t m_shownAt = 0;
};
