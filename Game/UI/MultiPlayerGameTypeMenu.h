#pragma once

#include "Base/MenuIds.h"
#include "UI/GameTypeChoice.h"
#include "UI/RufkinMenu.h"

// Difficulty and timing of a hot-seat game over the line-up exactly as the
// computer menu left it, and the start. Built anew on every request.
class MultiPlayerGameTypeMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiPlayerGameTypeMenu, RufkinMenu);

    using enum MenuIds::MultiPlayerGameTypeMenu::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Start();

    GameTypeChoice m_choice{{kHard, kAverage, kEasy, kUntimed, kTimed, kStart}};
};
