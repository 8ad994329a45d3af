#include "UI/AskSuspectDlg.h"

#include "AI/GameEvent.h"
#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "UI/AskTrapDlg.h"
#include "UI/GameUiServices.h"
#include "UI/SusResponse.h"
#include "UI/UIManager.h"
#include "UI/UiSound.h"

void AskSuspectDlg::Setup(Player_AI* asker, Suspect_AI* suspect)
{
    s_question = questionNone;
    if (m_portrait != 0)
        ShowControl(m_portrait, false);
    m_asker = asker;
    m_suspect = suspect;
    const int32_t id = suspect ? suspect->GetSuspectId() : kNoSuspect;
    m_portrait = id >= 0 && id < kSuspects ? kFirstPortrait + id : 0;
    if (m_portrait != 0)
        ShowControl(m_portrait, true);
}

void AskSuspectDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    ui.HideCurrent();
    switch (id) {
    case kAskClue:
        Ask(questionClue);
        break;
    case kAskSnack:
        Ask(questionSnack);
        break;
    case kAskTrapPart:
        s_question = questionTrapPart;
        if (auto* pages = dynamic_cast<AskTrapDlg*>(ui.ShowDialog(kAskTrapId)))
            pages->Setup(m_asker, m_suspect);
        PlayAreaSuspectVoice(voiceTrapPart);
        StartTurnClock();
        break;
    case kLeave:
        StartTurnClock();
        break;
    default:
        break;
    }
}

void AskSuspectDlg::Ask(int32_t question)
{
    s_question = question;
    const bool clue = question == questionClue;
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    if (!world)
        return;
    if (TurnEngine* engine = world->Engine())
        engine->ChargeSuspect();
    // The other machines repeat the pick (and its payment) from the event;
    // only the machine that holds the turn sends it.
    if (m_suspect && world->Services().setup.GetGameMode() == GameInstance::modeNetwork &&
        world->OwnSeat() == world->CurrentPlayerIndex()) {
        const int32_t x = m_suspect->GetX();
        const int32_t y = m_suspect->GetY();
        NSysLog(clue ? "Broadcasting suspect pick for clue at position %d,%d\n"
                     : "Broadcasting suspect pick for snack at position %d,%d\n",
                int(x), int(y));
        world->PostEvent({GameEvent::typeSuspectPick, x, y}, false);
    }
    int32_t area = kNoArea;
    if (m_suspect)
        area = clue ? m_suspect->AnswerForClue() : m_suspect->AnswerForSnack();
    if (auto* answer = dynamic_cast<SusResponse*>(ui.ShowDialog(SusResponse::kId)))
        answer->Setup(area, m_suspect ? m_suspect->GetSuspectId() : kNoSuspect);
    PlayAreaSuspectVoice(clue ? voiceClue : voiceSnack);
    StartTurnClock();
}

void AskSuspectDlg::PlayAreaSuspectVoice(int32_t voice) const
{
    const World* world = UIManager::GetInstance().GetWorld();
    if (WorldSuspect* suspect = world ? world->AreaSuspect() : nullptr)
        Services().menus.sound.PlayStream(suspect->PickVoiceSample(voice));
}

void AskSuspectDlg::StartTurnClock()
{
    const World* world = UIManager::GetInstance().GetWorld();
    if (WorldPlayer* player = world ? world->CurrentPlayer() : nullptr)
        player->StartTurnClock();
}
