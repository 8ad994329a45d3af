#pragma once

#include "Base/NetMenuIds.h"
#include "UI/RufkinMenu.h"

// The network button's menu: a connection type for network play, the online
// service's page, or hot seat at this machine.
class SelectConnectionType : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SelectConnectionType, RufkinMenu);

    using enum NetMenuIds::SelectConnectionType::Control;
    static constexpr const char* kNoPageLine = "The online service page does not open; staying in the menu.\n";

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
