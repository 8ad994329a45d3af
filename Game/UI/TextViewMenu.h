#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// One page of rules or credits at a time, scrolled by a slider. A rules page
// is a heading over its text in one frame; a credits page has a frame of its
// own, and one of them is split into three tabs.
class TextViewMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TextViewMenu, RufkinMenu);

    using enum MenuIds::TextViewMenu::Control;
    // A heading's text has the id six above it.
    static constexpr int32_t kTextOffset = 6;

    // A heading, or a credits text (above the last rules text).
    void ShowPage(int32_t text);
    // Scrolls the shown text to the slider's position.
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    int32_t GetShownText() const noexcept { return m_shown; }

private:
    int32_t m_shown = 0;
};
