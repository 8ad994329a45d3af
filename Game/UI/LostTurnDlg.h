#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The notice that the current player loses this turn: shown for three
// seconds from its first draw, then it ends the turn.
class LostTurnDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(LostTurnDlg, UIBase);

    static constexpr uint32_t kShownMs = 3000;
    static constexpr int32_t kEndOfTurnState = 6;

    void Draw(NGfxSurface* surface) override;

private:
    bool m_started = false;
    uint32_t m_shownAt = 0;
};
