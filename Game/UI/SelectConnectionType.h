#pragma once

#include "UI/RufkinMenu.h"

// The network button's menu: a connection type for network play, the online
// service's page, or hot seat at this machine.
class SelectConnectionType : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SelectConnectionType, RufkinMenu);

    static constexpr int32_t kId = 8200;
    static constexpr const char* kNoPageLine = "The online service page does not open; staying in the menu.\n";

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
