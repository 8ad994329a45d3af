/*
 * Presents the current player as the winner and ends the game after a fixed time. OnInitDialog
 * fills in the controls and notes the stopwatch time, which Update compares on each run.
 */
#include "UI/WhoWonDlg.h"

#include "Base/GameInstance.h"
#include "Gui/NGuiStaticText.h"
#include "Rules/World.h"
#include "Sys/NSysStopwatch.h"
#include "UI/ControlLookup.h"
#include "UI/UIManager.h"

bool WhoWonDlg::OnInitDialog()
{
    const bool created = UIBase::OnInitDialog();
    const World* world = UIManager::GetInstance().GetWorld();
    if (!world)
        return created;
    const GameInstance& setup = world->Services().setup;
    const int32_t winner = world->CurrentPlayerIndex();
    // For a winner of another kind the name control keeps the text it was built with.
    if (setup.GetPlayerKind(winner) == GameInstance::kindHuman) {
        if (auto* name = FindControlAs<NGuiStaticText>(this, kName))
            name->SetText(setup.GetPlayerName(winner));
    }
    for (int32_t seat = 0; seat < 4; ++seat)
        ShowControl(kFirstPicture + seat, seat == winner);
    m_shownAt = world->Services().stopwatch.Elapsed();
    return created;
}

void WhoWonDlg::Update()
{
    UIBase::Update();
    World* world = UIManager::GetInstance().GetWorld();
    // Shown at 12000, the dialog still waits at 17000 and ends the game from 17001 on.
    if (!world || world->Services().stopwatch.Elapsed() - m_shownAt <= kShownMs)
        return;
    world->Services().setup.Reset();
    world->SetGameOver();
}
