/*
 * Builds the computer line-up around the human seat already stored in the setup record. A
 * character click opens that character's group of level buttons, and a level click goes through
 * ChooseLevel, which writes the seat's kind, disables the character and shows a line-up mark.
 * m_button and m_levelGroup hold the choice in progress, and m_added counts the finished ones.
 * Activate clears all three along with the computer seats, so each entry to the menu starts an
 * empty line-up.
 */
#include "UI/PickComputerPlayerMenu.h"

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

namespace {

// Ids per character in the group range: the first takes no click, the other three are the levels.
// ChooseLevel takes the level from id % kGroupSize without subtracting kFirstGroup, so kFirstGroup
// must stay a multiple of four.
constexpr int32_t kGroupSize = 4;

}  // namespace

void PickComputerPlayerMenu::Activate()
{
    MenuControls::Show(this, kAddedNote, false);
    m_button = nullptr;
    MenuControls::ShowRange(this, kFirstMark, kLastHumanMark, false);
    for (int32_t id = kFirstCharacter; id <= kLastCharacter; ++id)
        MenuControls::Enable(this, id, true);
    GameInstance& setup = Services().setup;
    int32_t human = -1;
    // Computer seats from an earlier visit are emptied here. Only the first human seat is
    // remembered, to be marked and closed to the computers below.
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (setup.GetPlayerKind(seat) != GameInstance::kindHuman)
            setup.SetPlayerKind(seat, GameInstance::kindNone);
        else if (human < 0)
            human = seat;
    }
    if (human >= 0) {
        MenuControls::Show(this, kFirstMark + human, true);
        MenuControls::Enable(this, kFirstCharacter + human, false);
    }
    MenuControls::ShowRange(this, kFirstGroup, kLastGroup, false);
    MenuControls::ShowRange(this, kFirstLineUpMark, kLastMark, false);
    m_levelGroup = 0;
    m_added = 0;
}

void PickComputerPlayerMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    MenuControls::SetLook(m_button, MenuControls::kPressedLook);
}

void PickComputerPlayerMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kFirstCharacter && id <= kLastCharacter) {
        MenuControls::SetLook(m_button, MenuControls::kNormalLook);
        const int32_t character = id - kFirstCharacter;
        PlayVoice(character);
        m_button = FindControl(this, id);
        // Only one level group shows at a time; zero means none is open.
        if (m_levelGroup != 0)
            MenuControls::ShowRange(this, m_levelGroup, m_levelGroup + kGroupSize - 1, false);
        // Character 2 opens the ids from kFirstGroup + 8 to kFirstGroup + 11.
        m_levelGroup = kFirstGroup + kGroupSize * character;
        MenuControls::ShowRange(this, m_levelGroup, m_levelGroup + kGroupSize - 1, true);
    } else if (id >= kFirstGroup && id <= kLastGroup && (id - kFirstGroup) % kGroupSize != 0) {
        ChooseLevel(id);
    } else if (id == kNext) {
        if (RufkinMenu* next = menus.GetMenu(MenuIds::kSinglePlayerGameTypeMenu))
            next->Activate();
        menus.GoToMenu(MenuIds::kSinglePlayerGameTypeMenu);
    } else if (id == kBack) {
        Services().setup.Reset();
        menus.GoBack(this);
    } else if (id == kMainMenu) {
        Services().setup.Reset();
        menus.GoToMenu(MenuIds::kMainMenu);
    }
}

void PickComputerPlayerMenu::ChooseLevel(int32_t id)
{
    MenuControls::Show(this, kAddedNote, true);
    // The integer division drops the place within the group: kFirstGroup + 6 gives group
    // kFirstGroup + 4 and so character 1.
    const int32_t group = kFirstGroup + (id - kFirstGroup) / kGroupSize * kGroupSize;
    const int32_t character = (group - kFirstGroup) / kGroupSize;
    // The buttons of a group give easy, medium and smart in that order.
    Services().setup.SetPlayerKind(character, GameInstance::kindHuman - id % kGroupSize);
    MenuControls::SetLook(m_button, MenuControls::kNormalLook);
    // A disabled character cannot be picked again, so no seat enters the line-up twice.
    MenuControls::Enable(this, kFirstCharacter + character, false);
    // A disabled button keeps its own look.
    m_button = nullptr;
    MenuControls::ShowRange(this, group, group + kGroupSize - 1, false);
    m_levelGroup = 0;
    // The line-up marks form one row of four per opponent added, one mark per character. Character
    // 3 chosen second (m_added is 1) shows kFirstLineUpMark + 7.
    MenuControls::Show(this, kFirstLineUpMark + character + kGroupSize * m_added, true);
    ++m_added;
}
