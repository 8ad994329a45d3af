#pragma once

#include <string>

#include "Base/MenuIds.h"
#include "Sys/NSysString.h"
#include "UI/RufkinMenu.h"

class NGuiButton;

// The eight save slots, each a button captioned with its game's description;
// a slot without a readable save hides its button. Load hands the chosen slot
// to the game application.
class LoadGameMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(LoadGameMenu, RufkinMenu);

    using enum MenuIds::LoadGameMenu::Control;

    // The description of a slot's save: its first 16 bytes up to a NUL;
    // false when the file is missing or shorter.
    [[nodiscard]] static bool ReadDescription(const NSysString& folder, int32_t slot, std::string& text);

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    NGuiButton* GetSelected() const noexcept { return m_selected; }

private:
    void Deselect();

    NGuiButton* m_selected = nullptr;
};
