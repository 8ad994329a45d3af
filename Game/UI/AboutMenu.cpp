/*
 * Scrolls a text by a slider and sends button clicks to other menus. Activate puts the slider back
 * to 0, and PreDraw turns its position into the text's top line, so slider movement needs no
 * handling in OnControl.
 */
#include "UI/AboutMenu.h"

#include "Base/MenuIds.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Gui/NGuiStaticText.h"
#include "UI/ControlLookup.h"
#include "UI/MainMenu.h"
#include "UI/MenuManager.h"
#include "UI/TextScroll.h"
#include "UI/TextViewMenu.h"

namespace {

// A page button's credits text in the text view.
constexpr int32_t kPageOffset = -30;

}  // namespace

void AboutMenu::Activate()
{
    if (auto* slider = FindControlAs<NGuiSliderCtrl>(this, kSlider))
        slider->SetPos(0);
}

void AboutMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    // As in the text view: scrolled before anything paints, then drawn again.
    auto* slider = FindControlAs<NGuiSliderCtrl>(this, kSlider);
    auto* text = FindControlAs<NGuiStaticText>(this, kText);
    if (!slider || !text)
        return;
    // Taken only once both controls are found and not reset by Activate, so a text or range that
    // changes after the first paint leaves these figures as they are.
    if (!m_measured) {
        m_measured = true;
        m_lineCount = text->GetLineCount();
        m_sliderMax = slider->GetRangeMax();
    }
    text->SetTopLine(TextScrollLine(slider->GetPos(), m_sliderMax, m_lineCount));
    text->Invalidate();
}

void AboutMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kFirstPage && id <= kLastPage) {
        menus.GoToMenu(MenuIds::kTextViewMenu);
        // The page number is the button's id less 30.
        if (auto* view = dynamic_cast<TextViewMenu*>(menus.GetMenu(MenuIds::kTextViewMenu)))
            view->ShowPage(id + kPageOffset);
    } else if (id == kToMain || id == kToMainToo) {
        menus.GoToMenu(MenuIds::kMainMenu);
    }
}
