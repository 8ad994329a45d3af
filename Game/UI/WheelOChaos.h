#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "UI/UIBase.h"

class World;

// Giving chaos spins (3400, "AssignAWheel"): the current player marks other
// players, a snack each, and confirms. Marking again gives the snack back.
// Neither the current player nor a player already given a spin can be
// chosen.
class WheelOChaos : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(WheelOChaos, UIBase);

    using enum DialogIds::WheelOChaos::Control;

    WheelOChaos() : UIBase(true) {}

    // Every showing sets the dialog up afresh, whoever asked for it.
    void Setup();
    void OnShowWindow(int32_t show, int32_t) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;
    int32_t SnacksLeft() const noexcept { return m_snacksLeft; }

private:
    void Toggle(int32_t seat);
    void Confirm(World& world);

    int32_t m_snacksLeft = 0;
};
