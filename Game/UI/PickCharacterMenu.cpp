/*
 * Settles the human seat of a single-player game. A character click opens that character's name
 * box through m_entry and reveals the next button; next, or Enter in the box, writes the name and
 * the human kind into the shared setup record and moves on to the computer player menu. Going back
 * resets that record instead.
 */
#include "UI/PickCharacterMenu.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

void PickCharacterMenu::Activate()
{
    m_chosen = false;
    MenuControls::Show(this, kNext, false);
    MenuControls::ShowRange(this, kFirstEdit, kLastLabel, false);
}

void PickCharacterMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    // Set after the base PreDraw, so the pressed look is the last one given to the button before
    // it is drawn.
    if (m_chosen)
        MenuControls::SetLook(m_entry.GetButton(), MenuControls::kPressedLook);
}

void PickCharacterMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    // Enter arrives with a non-zero code, so it has to be tested before the filter below drops
    // everything but clicks.
    if (code == static_cast<int32_t>(NGuiEditNotify::kEnter) && m_entry.IsEdit(id)) {
        NGuiManager::Get()->SetFocus(this);
        Next();
        return;
    }
    if (code != 0)
        return;
    if (id >= kFirstCharacter && id <= kLastCharacter) {
        const int32_t character = id - kFirstCharacter;
        m_chosen = true;
        PlayVoice(character);
        m_entry.Choose(this, character);
        MenuControls::Show(this, kNext, true);
    } else if (id == kNext) {
        Next();
    } else if (id == kBack || id == kOtherBack) {
        Services().setup.Reset();
        MenuManager::GetInstance().GoBack(this);
        m_entry.PutBack();
    }
}

void PickCharacterMenu::Next()
{
    // Read before PutBack; both setters below use this copy.
    const int32_t character = m_entry.GetCharacter();
    // Enter in a box that a back press just hid.
    if (character < 0)
        return;
    m_chosen = false;
    m_entry.PutBack();
    GameInstance& setup = Services().setup;
    setup.SetPlayerName(character, m_entry.GetName());
    setup.SetPlayerKind(character, GameInstance::kindHuman);
    MenuManager::GetInstance().GoToMenu(MenuIds::kPickComputerPlayerMenu);
}
