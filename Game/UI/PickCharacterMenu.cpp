#include "UI/PickCharacterMenu.h"

#include "Base/GameInstance.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

namespace {

enum Control : int32_t {
    kNext = 7201,
    kFirstEdit = 7202,
    kLastEdit = 7205,
    kFirstLabel = 7206,
    kLastLabel = 7209,
    kFirstCharacter = 7210,
    kLastCharacter = 7213,
    kBack = 7214,
    kOtherBack = 7215,
};

constexpr int32_t kComputersMenu = 7300;

} // namespace

void PickCharacterMenu::Activate()
{
    m_chosen = false;
    MenuControls::Show(this, kNext, false);
    MenuControls::ShowRange(this, kFirstEdit, kLastLabel, false);
}

void PickCharacterMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    if (m_chosen)
        MenuControls::SetLook(m_button, MenuControls::kPressedLook);
}

void PickCharacterMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code == static_cast<int32_t>(NGuiEditNotify::kEnter) && id >= kFirstEdit && id <= kLastEdit) {
        NGuiManager::Get()->SetFocus(this);
        Next();
        return;
    }
    if (code != 0)
        return;
    if (id >= kFirstCharacter && id <= kLastCharacter) {
        Choose(id - kFirstCharacter);
    } else if (id == kNext) {
        Next();
    } else if (id == kBack || id == kOtherBack) {
        Services().setup.Reset();
        MenuManager::GetInstance().GoBack(this);
        PutBack();
    }
}

void PickCharacterMenu::Choose(int32_t character)
{
    m_chosen = true;
    PlayVoice(character);
    if (m_button) {
        MenuControls::Show(m_edit, false);
        MenuControls::Show(m_label, false);
        MenuControls::Enable(m_button, true);
    } else {
        MenuControls::ShowRange(this, kFirstEdit, kLastLabel, false);
    }
    m_button = FindControl(this, kFirstCharacter + character);
    m_label = FindControl(this, kFirstLabel + character);
    m_edit = FindControl(this, kFirstEdit + character);
    MenuControls::Show(m_edit, true);
    MenuControls::Show(m_label, true);
    MenuControls::PressAtEnd(m_edit);
    MenuControls::Show(this, kNext, true);
}

void PickCharacterMenu::Next()
{
    // Enter in a box that a back press just hid.
    if (!m_button)
        return;
    m_chosen = false;
    PutBack();
    const int32_t character = m_button->GetId() - kFirstCharacter;
    GameInstance& setup = Services().setup;
    setup.SetPlayerName(character, MenuControls::EditText(m_edit));
    setup.SetPlayerKind(character, GameInstance::kindHuman);
    MenuManager::GetInstance().GoToMenu(kComputersMenu);
}

void PickCharacterMenu::PutBack()
{
    MenuControls::Show(m_edit, false);
    MenuControls::Show(m_label, false);
    MenuControls::Enable(m_button, true);
}
