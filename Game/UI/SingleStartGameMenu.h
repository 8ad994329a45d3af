#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// A start screen for a single-player game that no menu leads to: the
// line-up and the difficulty of the game-type menu, and the start.
class SingleStartGameMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SingleStartGameMenu, RufkinMenu);

    using enum MenuIds::SingleStartGameMenu::Control;

    void Activate() override;
    void Update() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    bool m_movieStarted = false;
};
