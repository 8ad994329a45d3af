/*
 * Shows where a suspect says the thing is and lets the player act on it. Setup clears the last
 * answer and either covers the new one or shows it at once; kReveal later takes the covered answer
 * to the same ShowAnswer. The buttons close the dialog before they open help or start collecting.
 */
#include "UI/SusResponse.h"

#include "AI/GameSettings.h"
#include "AI/Player_AI.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Rules/World.h"
#include "UI/AskSuspectDlg.h"
#include "UI/GameUiServices.h"
#include "UI/UIManager.h"

void SusResponse::Setup(int32_t area, int32_t suspect)
{
    m_area = area;
    // Works by id range, so an answer or button numbered from kCaption to kReveal is cleared with
    // the rest.
    for (int32_t id = kCaption; id <= kReveal; ++id)
        ShowControl(id, false);
    // Area 3 picks kFirstAnswer + 3, while 14 or a negative area picks kNowhere.
    m_answer = area >= 0 && area < kAreas ? kFirstAnswer + area : kNowhere;
    if (Services().menus.setup.GetGameMode() == GameInstance::modeHotSeat) {
        ShowControl(kReveal, true);
        ShowControl(kCover, true);
        ShowControl(kGoThere, false);
        ShowControl(kDone, false);
    } else {
        ShowControl(kCover, false);
        ShowAnswer();
    }
    if (suspect >= 0 && suspect < kSuspects)
        ShowControl(kFirstPortrait + suspect, true);
}

void SusResponse::ShowAnswer()
{
    ShowControl(kReveal, false);
    ShowControl(kGoThere, AnswerIsHere() && AskSuspectDlg::LastQuestion() != AskSuspectDlg::questionTrapPart);
    ShowControl(kDone, true);
    // The caption belongs to a named area, so kNowhere stands alone.
    ShowControl(kCaption, m_answer != kNowhere);
    ShowControl(m_answer, true);
}

bool SusResponse::AnswerIsHere() const
{
    const World* world = UIManager::GetInstance().GetWorld();
    return world && m_area >= 0 && m_area < kAreas && m_area == world->CurrentArea();
}

void SusResponse::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    switch (id) {
    case kReveal:
        ShowControl(kCover, false);
        ShowAnswer();
        break;
    case kDone:
        ui.HideCurrent();
        if (const World* world = ui.GetWorld(); world && world->Services().settings.HelpHints())
            ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kSuspectDoneTopic);
        break;
    case kGoThere: {
        ui.HideCurrent();
        const World* world = ui.GetWorld();
        // The area is compared again at the press; without a match the dialog just closes.
        auto* player = world && AnswerIsHere() ? dynamic_cast<Player_AI*>(world->CurrentPlayer()) : nullptr;
        if (!player)
            break;
        if (AskSuspectDlg::LastQuestion() == AskSuspectDlg::questionSnack)
            static_cast<void>(player->CollectSuspectHotspot());
        else
            static_cast<void>(player->CollectClueHotspot());
        break;
    }
    default:
        break;
    }
}
