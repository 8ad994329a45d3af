#pragma once

#include "Base/NetMenuIds.h"
#include "UI/RufkinMenu.h"

// A waiting screen for the host that the menu table names but no menu leads
// to; it has no controls of its own to handle.
class HostWait : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(HostWait, RufkinMenu);
};
