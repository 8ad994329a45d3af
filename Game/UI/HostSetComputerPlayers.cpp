/*
 * Gives seats that no person holds to computer players. Pressing a character opens its row of
 * level buttons and closes the row open before; pressing a level stores the player kind and closes
 * the row. Between the two steps only m_openRow tells which character is meant.
 */
#include "UI/HostSetComputerPlayers.h"

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

namespace {

// Ids per row: the label first, then three levels.
constexpr int32_t kRowSize = 4;
// Its Activate settles the seats the way a single-player start expects.

}  // namespace

void HostSetComputerPlayers::Activate()
{
    const GameInstance& setup = Services().setup;
    if (setup.CountHumanPlayers() == kSeats) {
        MenuManager::GetInstance().GoToMenu(NetMenuIds::kHostSelectGameType);
        return;
    }
    // Only people's seats are disabled, so a computer set on an earlier visit can be given another
    // level.
    for (int32_t character = 0; character < kSeats; ++character)
        MenuControls::Enable(this, kFirstCharacter + character,
                             setup.GetPlayerKind(character) != GameInstance::kindHuman);
    MenuControls::ShowRange(this, kFirstRow, kLastRow, false);
    m_openRow = 0;
}

void HostSetComputerPlayers::OnControl(int32_t id, int32_t code, int32_t)
{
    // The tests below rely on the id order: next, then the characters, then the rows.
    if (code != 0 || id < kNext || id > kLastRow)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id == kNext) {
        if (RufkinMenu* gameType = menus.GetMenu(MenuIds::kSinglePlayerGameTypeMenu))
            gameType->Activate();
        menus.GoToMenu(NetMenuIds::kHostSelectGameType);
    } else if (id <= kLastCharacter) {
        OpenRow(id - kFirstCharacter);
    } else if (m_openRow != 0 && id > m_openRow && id < m_openRow + kRowSize) {
        ChooseLevel(id);
    }
}

void HostSetComputerPlayers::OpenRow(int32_t character)
{
    MenuControls::SetLook(m_button, MenuControls::kNormalLook);
    m_button = FindControl(this, kFirstCharacter + character);
    PlayVoice(character);
    if (m_openRow != 0)
        MenuControls::ShowRange(this, m_openRow, m_openRow + kRowSize - 1, false);
    // Character 2 opens the ids kFirstRow + 8 to kFirstRow + 11.
    m_openRow = kFirstRow + kRowSize * character;
    MenuControls::ShowRange(this, m_openRow, m_openRow + kRowSize - 1, true);
}

void HostSetComputerPlayers::ChooseLevel(int32_t id)
{
    // Undoes the sum in OpenRow: a row at kFirstRow + 8 gives 8 / 4 = 2. It needs m_openRow before
    // that is cleared below.
    const int32_t character = (m_openRow - kFirstRow) / kRowSize;
    // Easy, medium and smart follow the label: kinds 2, 1 and 0.
    Services().setup.SetPlayerKind(character, GameInstance::kindHuman - (id - m_openRow));
    MenuControls::Enable(this, kFirstCharacter + character, false);
    MenuControls::ShowRange(this, m_openRow, m_openRow + kRowSize - 1, false);
    m_openRow = 0;
}
