#pragma once

#include "Base/MenuIds.h"
#include "UI/NameEntry.h"
#include "UI/RufkinMenu.h"

// Each person of a hot-seat game in turn picks a character and types a name;
// the line-up marks show who plays in which order. Once everyone is in, the
// computer menu follows.
class MultiHumanSelectMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiHumanSelectMenu, RufkinMenu);

    using enum MenuIds::MultiHumanSelectMenu::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Next();

    NameEntry m_entry{{kFirstCharacter, kFirstEdit, kFirstLabel}};
    int32_t m_entered = 0;
};
