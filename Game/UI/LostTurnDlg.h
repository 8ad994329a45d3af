#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The notice that the current player loses this turn: shown for three
// seconds from its first draw since it was shown, then it ends the turn. A
// showing cut short leaves no time behind for the next one.
class LostTurnDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(LostTurnDlg, UIBase);

    static constexpr uint32_t kShownMs = 3000;
    static constexpr int32_t kEndOfTurnState = 6;

    void Draw(NGfxSurface* surface) override;
    void OnShowWindow(int32_t show, int32_t) override;

private:
    bool m_started = false;
    uint32_t m_shownAt = 0;
};
