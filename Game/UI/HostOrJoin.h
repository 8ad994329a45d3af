#pragma once

#include "UI/RufkinMenu.h"

// Network play, first step: host a game or join one.
class HostOrJoin : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(HostOrJoin, RufkinMenu);

    static constexpr int32_t kId = 8300;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
