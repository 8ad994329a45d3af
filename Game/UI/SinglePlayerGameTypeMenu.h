#pragma once

#include "Base/MenuIds.h"
#include "UI/GameTypeChoice.h"
#include "UI/RufkinMenu.h"

// The difficulty and the timing of a single-player game, the line-up of the
// computer menu shown again, and the start.
class SinglePlayerGameTypeMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SinglePlayerGameTypeMenu, RufkinMenu);

    using enum MenuIds::SinglePlayerGameTypeMenu::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Start();

    GameTypeChoice m_choice{{kHard, kAverage, kEasy, kUntimed, kTimed, kStart}};
};
