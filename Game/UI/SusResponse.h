#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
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

    using enum DialogIds::SusResponse::Control;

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
