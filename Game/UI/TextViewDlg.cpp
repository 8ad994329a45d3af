/*
 * Shows one heading with its text and keeps the text at the slider's line. ShowPage chooses the
 * pair and rewinds the slider; PreDraw then reads the slider before each paint, so no scroll event
 * is needed.
 */
#include "UI/TextViewDlg.h"

#include "Base/DialogIds.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Gui/NGuiStaticText.h"
#include "UI/ControlLookup.h"
#include "UI/RulesSelectionDlg.h"
#include "UI/TextScroll.h"
#include "UI/UIManager.h"

void TextViewDlg::ShowPage(int32_t heading)
{
    if (auto* slider = FindControlAs<NGuiSliderCtrl>(this, kSlider))
        slider->SetPos(0);
    // The headings, their texts and the frame: no control lies past it.
    for (int32_t id = kFirstHeading; id <= kFrame; ++id)
        ShowControl(id, false);
    ShowControl(heading, true);
    ShowControl(kFrame, true);
    // Remembered for PreDraw, which scrolls nothing while it is 0.
    m_shown = heading + kTextOffset;
    ShowControl(m_shown, true);
}

void TextViewDlg::PreDraw(NGfxSurface* surface)
{
    UIBase::PreDraw(surface);
    auto* slider = FindControlAs<NGuiSliderCtrl>(this, kSlider);
    auto* text = m_shown ? FindControlAs<NGuiStaticText>(this, m_shown) : nullptr;
    if (!slider || !text)
        return;
    slider->Invalidate();
    text->SetTopLine(TextScrollLine(slider->GetPos(), slider->GetRangeMax(), text->GetLineCount()));
    text->Invalidate();
}

void TextViewDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    if (id == kClose) {
        ui.HideCurrent();
    } else if (id == kBack) {
        ui.HideCurrent();
        static_cast<void>(ui.ShowDialog(DialogIds::kRulesSelectionDlg));
    }
}
