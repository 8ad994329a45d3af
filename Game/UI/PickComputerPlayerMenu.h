#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// Up to three computer opponents for a single-player game: a character
// button shows its level group, and a level makes that seat a computer of
// the level and marks it in the line-up.
class PickComputerPlayerMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(PickComputerPlayerMenu, RufkinMenu);

    using enum MenuIds::PickComputerPlayerMenu::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void ChooseLevel(int32_t id);

    int32_t m_levelGroup = 0;
    int32_t m_added = 0;
    NGuiWindow* m_button = nullptr;
};
