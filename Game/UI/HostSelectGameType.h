#pragma once

#include "Base/NetMenuIds.h"
#include "UI/RufkinMenu.h"

class NGuiWindow;

// The host's last step: difficulty and MultiStandard or MultiTimed, then the
// start, which sends every machine the game.
class HostSelectGameType : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(HostSelectGameType, RufkinMenu);

    using enum NetMenuIds::HostSelectGameType::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void Draw(NGfxSurface* surface) override;
    void Update() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Start();

    NGuiWindow* m_difficulty = nullptr;
    NGuiWindow* m_variant = nullptr;
    // The menu was drawn with both choices made: the start shows on the next
    // frame (a window shown while the frame draws would not be painted).
    bool m_drawnChosen = false;
};
