#pragma once

#include "UI/RufkinMenu.h"

// A menu class with no controls of its own that no menu id makes; the
// connection choice is SelectConnectionType.
class NetworkConnectionSelectMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NetworkConnectionSelectMenu, RufkinMenu);
};
