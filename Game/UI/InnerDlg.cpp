/*
 * Passes notifications to the parent if that is a UIBase; otherwise they are dropped.
 */
#include "UI/InnerDlg.h"

void InnerDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (auto* dialog = dynamic_cast<UIBase*>(GetParent()))
        dialog->OnControl(id, code, 0);
}
