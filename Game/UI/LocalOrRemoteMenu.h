#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// A choice between hot seat and network play that no menu leads to.
class LocalOrRemoteMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(LocalOrRemoteMenu, RufkinMenu);

    using enum MenuIds::LocalOrRemoteMenu::Control;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
