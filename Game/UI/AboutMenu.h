#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// The credits: a scrolled text and the buttons of the further credits pages.
class AboutMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(AboutMenu, RufkinMenu);

    using enum MenuIds::AboutMenu::Control;

    void Activate() override;
    // Scrolls the credits to the slider's position.
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    // Measured at the first paint and kept.
    bool m_measured = false;
    int32_t m_lineCount = 0;
    int32_t m_sliderMax = 0;
};
