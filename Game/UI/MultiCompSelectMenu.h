#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// Computer players for a hot-seat game, each with a level, added below the
// people's rows of the line-up. Built anew on every request: its activation
// moves the marks of the rows still free to make room for the next marker.
class MultiCompSelectMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiCompSelectMenu, RufkinMenu);

    using enum MenuIds::MultiCompSelectMenu::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void ChooseLevel(int32_t id);

    int32_t m_character = 0;
    NGuiWindow* m_button = nullptr;
};
