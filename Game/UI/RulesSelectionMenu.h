#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// The list of rules pages; each opens in the text view.
class RulesSelectionMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RulesSelectionMenu, RufkinMenu);

    using enum MenuIds::RulesSelectionMenu::Control;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
