#pragma once

#include <cstdint>

#include "Base/GameCounts.h"
#include "UI/UIBase.h"

// The suspect's answer: the area where it hid what was asked for. In a
// hot-seat game the answer stays covered until the asker reveals it. When
// the answer names the area the player stands in, the player may go
// straight to the spot (not after a trap question, whose answer is where a
// part lies rather than a spot to search).
class SusResponse : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SusResponse, UIBase);

    static constexpr int32_t kId = 4600;
    static constexpr int32_t kDoneHelpTopic = 4713;
    enum Control : int32_t {
        kCaption = 4601,
        kNowhere = 4602,
        // 4603 + suspect.
        kFirstPortrait = 4603,
        // 4609 + area.
        kFirstAnswer = 4609,
        kReveal = 4618,
        kDone = 4619,
        kCover = 4620,
        kGoThere = 4621,
    };

    // The area named (outside 0-8: nowhere) and the suspect who answers.
    void Setup(int32_t area, int32_t suspect);
    void OnControl(int32_t id, int32_t code, int32_t) override;

    int32_t AnswerArea() const noexcept { return m_area; }

private:
    // The answer uncovered, with its caption and the offer to go there.
    void ShowAnswer();
    bool AnswerIsHere() const;

    int32_t m_answer = kNowhere;
    int32_t m_area = kNoArea;
};
