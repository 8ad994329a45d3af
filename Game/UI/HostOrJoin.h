#pragma once

#include "Base/NetMenuIds.h"
#include "UI/RufkinMenu.h"

// Network play, first step: host a game or join one.
class HostOrJoin : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(HostOrJoin, RufkinMenu);

    using enum NetMenuIds::HostOrJoin::Control;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
