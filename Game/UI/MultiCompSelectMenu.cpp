/*
 * Adds computer players below the rows of people already entered. Activate copies those people's
 * marks from MultiHumanSelectMenu, blocks their characters and shifts the free rows to make room
 * for the next marker. A character button then opens its group of level buttons, and ChooseLevel
 * stores the level, blocks the character and shows its mark. m_character is the character last
 * picked, and m_button is its button, or null when none is pressed.
 */
#include "UI/MultiCompSelectMenu.h"

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

namespace {

constexpr int32_t kRowSize = 4;
// 7700's marks lie this many ids below this menu's.
constexpr int32_t kPeopleMarkOffset = 90;

}  // namespace

void MultiCompSelectMenu::Activate()
{
    m_button = nullptr;
    MenuControls::ShowRange(this, kFirstGroup, kNextMarker, false);
    MenuControls::Show(this, kCaption, true);
    MenuManager& menus = MenuManager::GetInstance();
    const int32_t people = Services().setup.CountHumanPlayers();
    const RufkinMenu* peopleMenu = menus.GetMenu(MenuIds::kMultiHumanSelectMenu);
    const int32_t firstFree = kFirstMark + kRowSize * people;
    for (int32_t mark = kFirstMark; mark < firstFree; ++mark) {
        const bool shown = peopleMenu && MenuControls::IsShown(peopleMenu, mark - kPeopleMarkOffset);
        MenuControls::Show(this, mark, shown);
        // Row and column come from the mark's offset: offset 6 is row 1, column 2, so character 2
        // is disabled.
        if (shown)
            MenuControls::Enable(this, kFirstCharacter + (mark - kFirstMark) % kRowSize, false);
    }
    NGuiWindow* marker = FindControl(this, kNextMarker);
    if (marker && people < kSeats) {
        // The free marks move right by the marker's width and the marker takes the gap: a first
        // mark at left 100 with a width of 20 goes to 120, and the marker to 120 - 20 = 100.
        const int32_t width = static_cast<int32_t>(marker->GetWindowRect().Width());
        for (int32_t id = firstFree; id <= kLastMark; ++id) {
            if (NGuiWindow* mark = FindControl(this, id)) {
                MenuControls::MoveTo(mark, mark->GetWindowRect().left + width, mark->GetWindowRect().top);
                MenuControls::Show(mark, false);
            }
        }
        // Its left edge where row people's first mark stood before the move.
        if (const NGuiWindow* first = FindControl(this, firstFree))
            MenuControls::MoveTo(marker, first->GetWindowRect().left - width, marker->GetWindowRect().top);
        MenuControls::Show(marker, false);
    }
    m_character = 0;
    // With all seats taken by people no computer can join, so the game type menu follows at once.
    if (people == kSeats)
        menus.GoToMenu(MenuIds::kMultiPlayerGameTypeMenu);
}

void MultiCompSelectMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    MenuControls::SetLook(m_button, MenuControls::kPressedLook);
}

void MultiCompSelectMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kFirstCharacter && id <= kLastCharacter) {
        MenuControls::SetLook(m_button, MenuControls::kNormalLook);
        m_button = FindControl(this, id);
        const int32_t character = id - kFirstCharacter;
        PlayVoice(character);
        // The old group is hidden before the new one is shown, so picking the same character again
        // leaves its group visible.
        const int32_t shown = kFirstGroup + kRowSize * m_character;
        MenuControls::ShowRange(this, shown, shown + kRowSize - 1, false);
        const int32_t group = kFirstGroup + kRowSize * character;
        MenuControls::ShowRange(this, group, group + kRowSize - 1, true);
        m_character = character;
    } else if (id >= kFirstGroup && id <= kLastGroup && (id - kFirstGroup) % kRowSize != 0) {
        // The first id of each group is no level button; only the other three get here.
        ChooseLevel(id);
    } else if (id == kNext) {
        menus.GoToMenu(MenuIds::kMultiPlayerGameTypeMenu);
    } else if (id == kMainMenu || id == kBack) {
        Services().setup.Reset();
        menus.GoToMenu(id == kMainMenu ? MenuIds::kMainMenu : MenuIds::kMultiHumanSelectMenu);
    }
}

void MultiCompSelectMenu::ChooseLevel(int32_t id)
{
    MenuControls::Show(this, kNextMarker, true);
    MenuControls::SetLook(m_button, MenuControls::kNormalLook);
    m_button = nullptr;
    const int32_t group = kFirstGroup + kRowSize * m_character;
    MenuControls::ShowRange(this, group, group + kRowSize - 1, false);
    MenuControls::Enable(this, kFirstCharacter + m_character, false);
    // The level uses the raw id, so remainders 1 to 3 match the button's place only while
    // kFirstGroup is a multiple of four. The kind is set before counting: with two people, the
    // first computer on character 3 gets kFirstMark - 4 + 3 + 12 = kFirstMark + 11, which is row
    // 2, column 3.
    GameInstance& setup = Services().setup;
    // The buttons of a group give easy, medium and smart in that order.
    setup.SetPlayerKind(m_character, GameInstance::kindHuman - id % kRowSize);
    // The row after the players so far, this one included.
    MenuControls::Show(this, kFirstMark - kRowSize + m_character + kRowSize * setup.CountPlayers(), true);
}
