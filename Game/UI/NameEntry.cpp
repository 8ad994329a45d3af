/*
 * Keeps one character's button, name box and label together as the current choice. Choose swaps
 * the visible set, and the getters read from the stored controls until Forget clears them.
 */
#include "UI/NameEntry.h"

#include "Gui/NGuiWindow.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"

namespace {

constexpr int32_t kCharacters = 4;

}  // namespace

void NameEntry::Choose(const NGuiWindow* menu, int32_t character)
{
    // A stored button means only its own box and label can be showing, so the full sweep is needed
    // just once.
    if (m_button) {
        PutBack();
    } else {
        MenuControls::ShowRange(menu, m_ids.firstEdit, m_ids.firstEdit + kCharacters - 1, false);
        MenuControls::ShowRange(menu, m_ids.firstLabel, m_ids.firstLabel + kCharacters - 1, false);
    }
    m_button = FindControl(menu, m_ids.firstButton + character);
    m_edit = FindControl(menu, m_ids.firstEdit + character);
    m_label = FindControl(menu, m_ids.firstLabel + character);
    MenuControls::Show(m_edit, true);
    MenuControls::Show(m_label, true);
    MenuControls::PressAtEnd(m_edit);
}

// The pointers stay set, so GetCharacter still answers afterwards.
void NameEntry::PutBack() const
{
    MenuControls::Show(m_edit, false);
    MenuControls::Show(m_label, false);
    MenuControls::Enable(m_button, true);
}

int32_t NameEntry::GetCharacter() const
{
    return m_button ? m_button->GetId() - m_ids.firstButton : -1;
}

NSysString NameEntry::GetName() const
{
    return MenuControls::EditText(m_edit);
}
