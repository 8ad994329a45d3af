/*
 * Shows a rules or credits page and scrolls it by the slider. ShowPage turns off the headings and
 * texts, then shows what the page needs and leaves in m_shown the text that scrolls. PreDraw and
 * the tab buttons work on m_shown, so it must name the visible text.
 */
#include "UI/TextViewMenu.h"

#include "Base/MenuIds.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Gui/NGuiStaticText.h"
#include "UI/ControlLookup.h"
#include "UI/MainMenu.h"
#include "UI/MenuManager.h"
#include "UI/TextScroll.h"

namespace {

// The tabs of the tabbed credits page and the text each shows.
constexpr int32_t kTabTexts[3] = {TextViewMenu::kTabbedText, TextViewMenu::kLastText, TextViewMenu::kMiddleTabText};

}  // namespace

void TextViewMenu::ShowPage(int32_t text)
{
    if (auto* slider = FindControlAs<NGuiSliderCtrl>(this, kSlider))
        slider->SetPos(0);
    for (int32_t id = kFirstHeading; id <= kLastText; ++id)
        ShowControl(id, false);
    ShowControl(text, true);
    // The id decides the kind of page: above kLastRulesText it is itself the text, otherwise a
    // heading whose text lies kTextOffset further on.
    if (text > kLastRulesText) {
        ShowControl(kPageFrame, true);
        m_shown = text;
    } else {
        m_shown = text + kTextOffset;
        ShowControl(kHeadingFrame, true);
        ShowControl(m_shown, true);
    }
    if (text == kTabbedText) {
        for (int32_t tab = 0; tab < 3; ++tab)
            ShowControl(kFirstTab + tab, true);
        // The text shown above is taken off again, because this page opens on the third entry of
        // kTabTexts.
        ShowControl(kTabbedText, false);
        ShowControl(kLastText, false);
        m_shown = kTabTexts[2];
        ShowControl(m_shown, true);
    }
}

void TextViewMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    if (m_shown == 0)
        return;
    // The window manager paints only what changed, and the menu itself may
    // not: the text takes the slider's line before anything paints, and
    // draws again.
    auto* slider = FindControlAs<NGuiSliderCtrl>(this, kSlider);
    auto* text = FindControlAs<NGuiStaticText>(this, m_shown);
    if (!slider || !text)
        return;
    text->SetTopLine(TextScrollLine(slider->GetPos(), slider->GetRangeMax(), text->GetLineCount()));
    text->Invalidate();
}

void TextViewMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kFirstTab && id < kFirstTab + 3) {
        ShowControl(m_shown, false);
        // The slider keeps its place, so the new text opens at the same share of its own length.
        m_shown = kTabTexts[id - kFirstTab];
        ShowControl(m_shown, true);
    } else if (id == kToMain) {
        menus.GoToMenu(MenuIds::kMainMenu);
    } else if (id == kBack) {
        menus.GoBack(this);
    }
}
