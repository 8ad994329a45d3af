#pragma once

#include "Base/MenuIds.h"
#include "UI/NameEntry.h"
#include "UI/RufkinMenu.h"

// The player's own character and name for a single-player game: a character
// button shows its name box, and next (or Enter in the box) makes that seat
// the human one.
class PickCharacterMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(PickCharacterMenu, RufkinMenu);

    using enum MenuIds::PickCharacterMenu::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Next();

    NameEntry m_entry{{kFirstCharacter, kFirstEdit, kFirstLabel}};
    bool m_chosen = false;
};
