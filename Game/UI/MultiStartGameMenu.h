#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// A start screen for a hot-seat game that no menu leads to: the line-up as
// the menu it was entered from placed it, the difficulty, and the start.
// Built anew on every request.
class MultiStartGameMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiStartGameMenu, RufkinMenu);

    using enum MenuIds::MultiStartGameMenu::Control;

    void Activate() override;
    void Update() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    bool m_movieStarted = false;
};
