/*
 * Times the notice from inside Draw, so it can only end on a draw, and then hides it and moves the
 * turn engine on.
 */
#include "UI/LostTurnDlg.h"

#include "AI/TurnBudget.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysStopwatch.h"
#include "UI/UIManager.h"

void LostTurnDlg::Draw(NGfxSurface* surface)
{
    UIBase::Draw(surface);
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    if (!world)
        return;
    const uint32_t now = world->Services().stopwatch.Elapsed();
    if (!m_started) {
        m_started = true;
        m_shownAt = now;
        return;
    }
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms. At
    // exactly 3000 ms the notice still stays.
    if (now - m_shownAt <= kShownMs)
        return;
    m_started = false;
    ui.HideCurrent();
    if (TurnBudget* player = world->PlayerAt(world->CurrentPlayerIndex()))
        player->SetLostTurn(false);
    if (TurnEngine* engine = world->Engine())
        engine->SetState(kEndOfTurnState);
}

void LostTurnDlg::OnShowWindow(int32_t show, int32_t)
{
    if (show != 0)
        m_started = false;
}
