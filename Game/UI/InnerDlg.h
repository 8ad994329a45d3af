#pragma once

#include "UI/UIBase.h"

// One page of a dialog that pages through the areas. Its buttons act as the
// dialog's own: every notification goes on to the parent dialog.
class InnerDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(InnerDlg, UIBase);

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
