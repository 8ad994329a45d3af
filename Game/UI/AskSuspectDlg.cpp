/*
 * Turns a player's click into a question to a suspect. Setup stores who is asked; OnControl then
 * closes the dialog and either opens the trap pages or has Ask charge for a clue or snack and show
 * the answer. The choice is kept in a static, which LastQuestion hands to other dialogs. After a
 * question, or on leaving, the turn clock starts.
 */
#include "UI/AskSuspectDlg.h"

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "Base/DialogIds.h"
#include "Rules/World.h"
#include "UI/AskTrapDlg.h"
#include "UI/GameUiServices.h"
#include "UI/SusResponse.h"
#include "UI/SuspectPick.h"
#include "UI/UIManager.h"
#include "UI/UiSound.h"

void AskSuspectDlg::Setup(Player_AI* asker, Suspect_AI* suspect)
{
    s_question = questionNone;
    // Setup can run again on the same dialog, so the earlier portrait is hidden first; 0 stands
    // for none.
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
        if (auto* pages = dynamic_cast<AskTrapDlg*>(ui.ShowDialog(DialogIds::kAskTrapDlg)))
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
    // Set before the answer dialog opens, since the answer reads the question.
    s_question = question;
    const bool clue = question == questionClue;
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    if (!world)
        return;
    PaySuspectPick(*world, m_suspect, clue ? "clue" : "snack");
    int32_t area = kNoArea;
    // Without a suspect the answer dialog still opens, with kNoArea and kNoSuspect.
    if (m_suspect)
        area = clue ? m_suspect->AnswerForClue() : m_suspect->AnswerForSnack();
    if (auto* answer = dynamic_cast<SusResponse*>(ui.ShowDialog(DialogIds::kSusResponse)))
        answer->Setup(area, m_suspect ? m_suspect->GetSuspectId() : kNoSuspect);
    PlayAreaSuspectVoice(clue ? voiceClue : voiceSnack);
    StartTurnClock();
}

void AskSuspectDlg::PlayAreaSuspectVoice(int32_t voice) const
{
    const World* world = UIManager::GetInstance().GetWorld();
    // The voice is that of the world's area suspect, not m_suspect; without one nothing plays.
    if (WorldSuspect* suspect = world ? world->AreaSuspect() : nullptr)
        Services().menus.sound.PlayStream(suspect->PickVoiceSample(voice));
}

void AskSuspectDlg::StartTurnClock()
{
    const World* world = UIManager::GetInstance().GetWorld();
    // The clock started is the world's current player's; m_asker is not consulted.
    if (WorldPlayer* player = world ? world->CurrentPlayer() : nullptr)
        player->StartTurnClock();
}
