/*
 * Shows the save slots as buttons and passes a chosen slot on to the game set-up. Activate reads
 * the head of every slot's file again on each entry, so captions and hidden buttons follow the
 * files as they are then. A press on a slot only records its button in m_selected; the load button
 * later turns that record back into a slot number.
 */
#include "UI/LoadGameMenu.h"

#include <array>

#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTextButton.h"
#include "Plat/PlatByteReader.h"
#include "Rules/SavedGameFile.h"
#include "UI/ControlLookup.h"
#include "UI/FilePrefix.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/UiCursor.h"
#include "UI/UiFolders.h"

namespace {

constexpr int32_t kPressed = 2;

}  // namespace

bool LoadGameMenu::ReadDescription(const NSysString& folder, int32_t slot, std::string& text)
{
    std::array<uint8_t, SavedGameFile::kDescriptionSize> field{};
    const NSysString path = folder + SavedGameFile::SlotName(slot);
    // A short read, say 10 of the 16 bytes, counts as no save, and text is left as it was.
    if (ReadFilePrefix(path, field) != static_cast<int32_t>(field.size()))
        return false;
    PlatByteReader reader(field);
    text = reader.Name(field.size());
    return true;
}

void LoadGameMenu::Activate()
{
    NGuiManager* gui = NGuiManager::Get();
    const NSysString folder = Services().folders.SaveGamesDir();
    for (int32_t slot = 0; slot < SavedGameFile::kSlots; ++slot) {
        auto* button = FindControlAs<NGuiTextButton>(this, kFirstSlot + slot);
        if (!button)
            continue;
        // Shown first because an earlier visit may have hidden the button while its slot had no
        // readable save.
        gui->ShowWindow(button, 1);
        gui->BringToTop(button);
        std::string description;
        if (ReadDescription(folder, slot, description))
            button->SetText(description.c_str());
        else
            gui->ShowWindow(button, 0);
    }
    Deselect();
    ShowControl(kLoad, false);
    ShowControl(kLoadNote, false);
}

void LoadGameMenu::Deselect()
{
    // Without this reset the button chosen before would keep its pressed look beside the new one.
    if (m_selected) {
        m_selected->SetVisualState(0);
        m_selected->Invalidate();
    }
    m_selected = nullptr;
}

void LoadGameMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    if (m_selected)
        m_selected->SetVisualState(kPressed);
}

void LoadGameMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kFirstSlot && id < kFirstSlot + SavedGameFile::kSlots) {
        Deselect();
        m_selected = FindControlAs<NGuiButton>(this, id);
        ShowControl(kLoad, true);
        ShowControl(kLoadNote, true);
    } else if (id == kLoad && m_selected) {
        // Button ids run in slot order, so the button kFirstSlot + 3 stands for slot 3.
        menus.SetLoadSlot(m_selected->GetId() - kFirstSlot);
        Services().cursor.ShowCursor(false);
        Services().setup.SetStartOrLoad(true);
    } else if (id == kBack) {
        menus.GoBack(this);
    }
}
