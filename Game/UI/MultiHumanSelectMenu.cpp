/*
 * Takes the people one after another: a character button hands its character to m_entry, and Next
 * stores the name and the human kind in the setup, blocks the character and shows its mark in the
 * person's row. m_entered counts the people done and picks the prompt and the row. Once the setup
 * holds as many humans as MultiHowManyPlayers recorded, control passes to the computer selection.
 */
#include "UI/MultiHumanSelectMenu.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/MultiHowManyPlayers.h"

namespace {

constexpr int32_t kRowSize = 4;
constexpr int32_t kLastPerson = 3;

}  // namespace

void MultiHumanSelectMenu::Activate()
{
    MenuControls::ShowRange(this, kNext, kLastLabel, false);
    MenuControls::ShowRange(this, kFirstMark, kLastMark, false);
    MenuControls::Show(this, kEnteredNote, false);
    for (int32_t id = kFirstCharacter; id <= kLastCharacter; ++id)
        MenuControls::Enable(this, id, true);
    MenuControls::ShowRange(this, kFirstPrompt + 1, kLastPrompt, false);
    MenuControls::Show(this, kFirstPrompt, true);
    m_entry.Forget();
    m_entered = 0;
}

void MultiHumanSelectMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    MenuControls::SetLook(m_entry.GetButton(), MenuControls::kPressedLook);
}

void MultiHumanSelectMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    // Enter in a name edit works as the next button; focus leaves the edit first.
    if (code == static_cast<int32_t>(NGuiEditNotify::kEnter) && m_entry.IsEdit(id)) {
        NGuiManager::Get()->SetFocus(this);
        Next();
        return;
    }
    if (code != 0)
        return;
    if (id >= kFirstCharacter && id <= kLastCharacter) {
        PlayVoice(id - kFirstCharacter);
        m_entry.Choose(this, id - kFirstCharacter);
        MenuControls::Show(this, kNext, true);
    } else if (id == kNext) {
        Next();
    } else if (id == kMainMenu || id == kBack) {
        Services().setup.Reset();
        MenuManager::GetInstance().GoToMenu(id == kMainMenu ? MenuIds::kMainMenu : MenuIds::kMultiHowManyPlayers);
        m_entry.PutBack();
    }
}

void MultiHumanSelectMenu::Next()
{
    const int32_t character = m_entry.GetCharacter();
    // Enter or Next without a chosen character changes nothing.
    if (character < 0)
        return;
    MenuControls::Show(this, kFirstPrompt + m_entered, false);
    // The person at index 3 is the last, so no further prompt is shown.
    if (m_entered != kLastPerson)
        MenuControls::Show(this, kFirstPrompt + 1 + m_entered, true);
    MenuControls::Show(this, kEnteredNote, true);
    MenuControls::ShowRange(this, kNext, kNextNote, false);

    m_entry.PutBack();
    MenuControls::SetLook(m_entry.GetButton(), MenuControls::kNormalLook);
    MenuControls::Enable(m_entry.GetButton(), false);
    // The second person, with m_entered at 1, choosing character 2 shows kFirstMark + 2 + 4 =
    // kFirstMark + 6.
    MenuControls::Show(this, kFirstMark + character + kRowSize * m_entered, true);
    ++m_entered;
    GameInstance& setup = Services().setup;
    setup.SetPlayerName(character, m_entry.GetName());
    setup.SetPlayerKind(character, GameInstance::kindHuman);
    // Forgotten only now, since the button, the name and the character are read from the entry
    // above.
    m_entry.Forget();

    MenuManager& menus = MenuManager::GetInstance();
    const auto* people = dynamic_cast<const MultiHowManyPlayers*>(menus.GetMenu(MenuIds::kMultiHowManyPlayers));
    if (people && people->GetPeople() == setup.CountHumanPlayers())
        menus.GoToMenu(MenuIds::kMultiCompSelectMenu);
}
