#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// The first screen, and the one every game returns to: quit, credits, rules,
// options, the intro film, network play, a new game and loading a game.
class MainMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MainMenu, RufkinMenu);

    using enum MenuIds::MainMenu::Control;
    static constexpr const char* kIntroFilm = "rufkin_intro.avi";
    static constexpr int32_t kIntroFitMode = 2;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
