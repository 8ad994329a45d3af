/*
 * Leads from the list of rules pages to the escape menu or the text view. Each branch hides this
 * dialog before showing the next, because HideCurrent acts on whichever is current.
 */
#include "UI/RulesSelectionDlg.h"

#include "Base/DialogIds.h"
#include "UI/TextViewDlg.h"
#include "UI/UIManager.h"

void RulesSelectionDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    if (id == kBack) {
        ui.HideCurrent();
        static_cast<void>(ui.ShowDialog(DialogIds::kEscapeDlg));
    } else if (id >= kFirstPage && id < kFirstPage + kPages) {
        ui.HideCurrent();
        if (auto* view = dynamic_cast<TextViewDlg*>(ui.ShowDialog(DialogIds::kTextViewDlg)))
            view->ShowPage(id + kHeadingOffset);
    }
}
