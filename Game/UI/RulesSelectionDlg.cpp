#include "UI/RulesSelectionDlg.h"

#include "UI/TextViewDlg.h"
#include "UI/UIManager.h"

void RulesSelectionDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    if (id == kBack) {
        ui.HideCurrent();
        static_cast<void>(ui.ShowDialog(4300));
    } else if (id >= kFirstPage && id < kFirstPage + kPages) {
        ui.HideCurrent();
        if (auto* view = dynamic_cast<TextViewDlg*>(ui.ShowDialog(TextViewDlg::kId)))
            view->ShowPage(id + kHeadingOffset);
    }
}
