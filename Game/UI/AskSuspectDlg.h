#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

class Player_AI;
class Suspect_AI;

// The question a human player puts to the suspect its character reached: a
// clue or a snack (paid for, answered by the suspect's dialog), a trap part
// (the trap question's pages, free), or nothing.
class AskSuspectDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(AskSuspectDlg, UIBase);

    using enum DialogIds::AskSuspectDlg::Control;
    // What the last question asked for, as the answer reads it.
    enum Question : int32_t { questionNone = 0, questionSnack = 1, questionClue = 2, questionTrapPart = 3 };
    // The suspect's voice lines that answer each question.
    enum Voice : int32_t { voiceClue = 0, voiceSnack = 1, voiceTrapPart = 2 };

    static int32_t LastQuestion() noexcept { return s_question; }

    // The asker (null allowed) and the suspect reached.
    void Setup(Player_AI* asker, Suspect_AI* suspect);
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    // A clue or a snack: paid, told to the other machines, answered.
    void Ask(int32_t question);
    void PlayAreaSuspectVoice(int32_t voice) const;
    static void StartTurnClock();

    static inline int32_t s_question = questionNone;

    Player_AI* m_asker = nullptr;
    Suspect_AI* m_suspect = nullptr;
    int32_t m_portrait = 0;
};
