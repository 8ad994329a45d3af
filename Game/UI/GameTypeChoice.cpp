/*
 * Keeps difficulty and timing as pointers to the two chosen buttons and turns them into game setup
 * on request. Reset gives both groups their defaults and OnClick moves one of them; after either,
 * the start button is shown or hidden again. Apply works from the ids of the chosen buttons, not
 * from a stored value.
 */
#include "UI/GameTypeChoice.h"

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiWindow.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"

void GameTypeChoice::Reset(const NGuiWindow* menu)
{
    Choose(m_timing, FindControl(menu, m_ids.untimed));
    Choose(m_difficulty, FindControl(menu, m_ids.average));
    ShowStart(menu);
}

bool GameTypeChoice::OnClick(const NGuiWindow* menu, int32_t id)
{
    if (id == m_ids.hard || id == m_ids.average || id == m_ids.easy)
        Choose(m_difficulty, FindControl(menu, id));
    else if (id == m_ids.untimed || id == m_ids.timed)
        Choose(m_timing, FindControl(menu, id));
    else
        return false;
    ShowStart(menu);
    return true;
}

void GameTypeChoice::ShowStart(const NGuiWindow* menu) const
{
    MenuControls::Show(menu, m_ids.start, m_difficulty && m_timing);
}

void GameTypeChoice::Highlight() const
{
    MenuControls::SetLook(m_difficulty, MenuControls::kHighlightedLook);
    MenuControls::SetLook(m_timing, MenuControls::kHighlightedLook);
}

void GameTypeChoice::Release() const
{
    MenuControls::Enable(m_difficulty, true);
    MenuControls::Enable(m_timing, true);
}

void GameTypeChoice::Apply(GameInstance& setup) const
{
    // A missing timing choice counts as timed. With untimed chosen, the variant stays as it was
    // before the call.
    if (!m_timing || m_timing->GetId() != m_ids.untimed)
        setup.SetVariant(GameInstance::variantTimedTurns);
    // Whatever matches neither hard nor average ends as easy.
    const int32_t id = m_difficulty ? m_difficulty->GetId() : 0;
    static_cast<void>(setup.SetDifficulty(id == m_ids.hard      ? GameInstance::difficultyHard
                                          : id == m_ids.average ? GameInstance::difficultyAverage
                                                                : GameInstance::difficultyEasy));
}

void GameTypeChoice::ClearComputerSeats(GameInstance& setup)
{
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        const int32_t kind = setup.GetPlayerKind(seat);
        if (kind != GameInstance::kindHuman && kind != GameInstance::kindNone)
            setup.SetPlayerKind(seat, GameInstance::kindNone);
    }
}

// The old button is enabled before the pointer moves, as it could not be reached afterwards. The
// order also covers choosing the same button twice: it is enabled, then disabled again, and stays
// the choice.
void GameTypeChoice::Choose(NGuiWindow*& chosen, NGuiWindow* button)
{
    MenuControls::Enable(chosen, true);
    chosen = button;
    MenuControls::Enable(chosen, false);
    MenuControls::SetLook(chosen, MenuControls::kHighlightedLook);
}
