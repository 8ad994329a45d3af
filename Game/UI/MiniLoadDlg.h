#pragma once

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The picture shown while an area loads: one per seat.
class MiniLoadDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MiniLoadDlg, UIBase);

    using enum DialogIds::MiniLoadDlg::Control;
    static constexpr int32_t kPictures = 4;

    // Shows the seat's picture; a seat outside 0-3 (none) shows none.
    void SetPicture(int32_t seat);
};
