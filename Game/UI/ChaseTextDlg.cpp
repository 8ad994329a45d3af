/*
 * Shows one text control per chase stage, chosen from a table. SetStage also clears the press that
 * OnControl records, so ContinuePressed speaks for the latest stage only.
 */
#include "UI/ChaseTextDlg.h"

#include "UI/UIManager.h"

namespace {

struct StageText {
    int32_t stage;
    int32_t text;
    bool offersContinue;
};

constexpr StageText kStages[] = {
    {0, ChaseTextDlg::kFirstText, false},     {2, ChaseTextDlg::kFirstText + 1, false},
    {3, ChaseTextDlg::kFirstText + 2, false}, {5, ChaseTextDlg::kFirstText + 3, true},
    {6, ChaseTextDlg::kLastText, true},
};

}  // namespace

void ChaseTextDlg::SetStage(int32_t stage)
{
    // On the first stage after opening any text may be visible, so all are hidden; later only the
    // last one shown needs it.
    if (!m_textShown) {
        for (int32_t id = kFirstText; id <= kLastText; ++id)
            ShowControl(id, false);
    } else if (m_text != 0) {
        ShowControl(m_text, false);
    }
    ShowControl(kContinue, false);
    m_continuePressed = false;
    // A stage without a row leaves m_text as it was: 4 after 3 shows the text of 3 again.
    for (const StageText& row : kStages) {
        if (row.stage == stage) {
            m_text = row.text;
            ShowControl(kContinue, row.offersContinue);
        }
    }
    if (m_text != 0)
        ShowControl(m_text, true);
    m_textShown = true;
}

void ChaseTextDlg::CloseIfCurrent()
{
    UIManager& ui = UIManager::GetInstance();
    if (ui.GetCurrent() != this)
        return;
    ui.HideCurrent();
    m_textShown = false;
}

void ChaseTextDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (id != kContinue || code != 0)
        return;
    ShowControl(kContinue, false);
    m_continuePressed = true;
}
