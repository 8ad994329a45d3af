#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The wheel question (3900): at the start of a turn, spend a snack on the
// wheel of fun (mode 1) or face an assigned chaos spin (mode 0, which may
// still be avoided for a snack); at the end of a turn, give other players
// chaos spins (mode 5).
class WheelQuestDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(WheelQuestDlg, UIBase);

    using enum DialogIds::WheelQuestDlg::Control;

    enum Mode : int32_t {
        modeChaosSpin = 0,
        modeFunForSnack = 1,
        modeGiveChaosSpin = 5,
    };

    void Setup(int32_t mode);
    // The current player spends a snack on the wheel of fun, which spins.
    static void StartFunSpin();
    // The wheel of chaos spins for the current player, free.
    static void StartChaosSpin();

    void OnControl(int32_t id, int32_t code, int32_t) override;
    // The question or notice shown, 0 when none.
    int32_t Question() const noexcept { return m_question; }

private:
    void Answer(int32_t id);

    int32_t m_question = 0;
};
