/*
 * Keeps one button chosen, disabled and lit; Choose must release the old one before m_chosen
 * changes.
 */
#include "UI/ChoiceGroup.h"

#include "UI/MenuControls.h"

void ChoiceGroup::Choose(NGuiWindow* button)
{
    Release();
    m_chosen = button;
    MenuControls::Enable(m_chosen, false);
    MenuControls::SetLook(m_chosen, MenuControls::kHighlightedLook);
}

void ChoiceGroup::Release() const
{
    MenuControls::Enable(m_chosen, true);
}

void ChoiceGroup::Highlight() const
{
    MenuControls::SetLook(m_chosen, MenuControls::kHighlightedLook);
}
