#pragma once

#include "UI/GameTypeChoice.h"
#include "UI/RufkinMenu.h"

// The difficulty and the timing of a single-player game, the line-up of the
// computer menu shown again, and the start.
class SinglePlayerGameTypeMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SinglePlayerGameTypeMenu, RufkinMenu);

    static constexpr int32_t kId = 7400;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Start();

    GameTypeChoice m_choice{{7423, 7424, 7425, 7427, 7428, 7403}};
};
