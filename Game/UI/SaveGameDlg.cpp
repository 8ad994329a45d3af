/*
 * Lets the player save into one of the slots by typing a description in place. Setup fills the
 * buttons and edit boxes from the saved games, Edit swaps a slot's button for its box, and Save
 * writes the game and swaps them back. m_button and m_edit name the slot being edited and are null
 * when there is none; StopEditing relies on them to restore the button, so at most one slot is
 * open.
 */
#include "UI/SaveGameDlg.h"

#include <string>

#include "Base/DialogIds.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTextButton.h"
#include "Plat/PlatWindowMessage.h"
#include "Rules/World.h"
#include "UI/ControlLookup.h"
#include "UI/GameUiServices.h"
#include "UI/LoadGameMenu.h"
#include "UI/UIManager.h"
#include "UI/UiFolders.h"

void SaveGameDlg::StopEditing()
{
    NGuiManager* gui = NGuiManager::Get();
    if (m_button)
        gui->ShowWindow(m_button, 1);
    if (m_edit)
        gui->ShowWindow(m_edit, 0);
    m_button = nullptr;
    m_edit = nullptr;
}

void SaveGameDlg::Setup()
{
    // An edit left open from the last showing is undone while the pointers still name its
    // controls.
    StopEditing();
    for (int32_t slot = 0; slot < kSlots; ++slot)
        ShowControl(kFirstEdit + slot, false);
    const NSysString folder = Services().menus.folders.SaveGamesDir();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        std::string description;
        // A slot whose description cannot be read keeps the text its controls already have.
        if (!LoadGameMenu::ReadDescription(folder, slot, description))
            continue;
        // The box gets the description as well as the button, so editing starts from the old text.
        if (auto* edit = FindControlAs<NGuiEdit>(this, kFirstEdit + slot))
            edit->SetText(description.c_str());
        if (auto* button = FindControlAs<NGuiTextButton>(this, kFirstButton + slot))
            button->SetText(description.c_str());
    }
}

void SaveGameDlg::Edit(int32_t slot)
{
    // Closes the slot edited before, giving it back its button without saving.
    StopEditing();
    NGuiManager* gui = NGuiManager::Get();
    m_button = FindControl(this, kFirstButton + slot);
    m_edit = FindControlAs<NGuiEdit>(this, kFirstEdit + slot);
    if (m_button)
        gui->ShowWindow(m_button, 0);
    if (!m_edit)
        return;
    gui->ShowWindow(m_edit, 1);
    gui->SetFocus(m_edit);
    // A press at the far corner puts the caret after the text.
    const NGfxRect rect = m_edit->GetScreenRect();
    // The corner is pulled in by one to fall inside the box: a rect ending at 100, 40 is pressed
    // at 99, 39.
    gui->SendMessage(m_edit, PlatWindowMessage::kLeftButtonDown, 0,
                     PlatWindowMessage::PackPoint(rect.right - 1, rect.bottom - 1));
}

void SaveGameDlg::Save(int32_t slot)
{
    auto* edit = FindControlAs<NGuiEdit>(this, kFirstEdit + slot);
    World* world = UIManager::GetInstance().GetWorld();
    // Without a box or a world nothing is saved, and the dialog stays open.
    if (!edit || !world)
        return;
    NSysString text;
    edit->GetText(text);
    const bool saved = world->SaveGame(slot, text);
    NGuiManager::Get()->ShowWindow(edit, 0);
    auto* button = FindControlAs<NGuiTextButton>(this, kFirstButton + slot);
    if (button) {
        // A failed save keeps the slot's old description: nothing new is
        // on disk under it. The save has logged why.
        if (saved)
            button->SetText(text);
        NGuiManager::Get()->ShowWindow(button, 1);
    }
    // The controls are already swapped back, so the next StopEditing must find nothing to undo.
    m_button = nullptr;
    m_edit = nullptr;
    // The dialog closes whether or not the save succeeded.
    UIManager::GetInstance().HideCurrent();
}

void SaveGameDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    // The code matters as much as the id: a slot button answers to a click (0), a box only to
    // kEnterCode, so its other notifications are ignored.
    if (id >= kFirstButton && id < kFirstButton + kSlots && code == 0) {
        Edit(id - kFirstButton);
    } else if (id >= kFirstEdit && id < kFirstEdit + kSlots && code == kEnterCode) {
        Save(id - kFirstEdit);
    } else if (id == kBack && code == 0) {
        UIManager& ui = UIManager::GetInstance();
        ui.HideCurrent();
        static_cast<void>(ui.ShowDialog(DialogIds::kEscapeDlg));
    }
}
