#pragma once

#include "UI/RufkinMenu.h"

// One page of rules or credits at a time, scrolled by a slider. A rules page
// is a heading over its text in one frame; a credits page has a frame of its
// own, and one of them is split into three tabs.
class TextViewMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TextViewMenu, RufkinMenu);

    static constexpr int32_t kId = 8750;
    static constexpr int32_t kSlider = 8751;
    static constexpr int32_t kFirstHeading = 8754;
    // A heading's text has the id six above it.
    static constexpr int32_t kTextOffset = 6;
    static constexpr int32_t kHeadingFrame = 8766;
    static constexpr int32_t kPageFrame = 8767;
    static constexpr int32_t kFirstTab = 8768;
    static constexpr int32_t kTabbedText = 8773;
    static constexpr int32_t kLastText = 8775;

    // A heading, or a credits text (above the last rules text).
    void ShowPage(int32_t text);
    // Scrolls the shown text to the slider's position.
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    int32_t GetShownText() const noexcept { return m_shown; }

private:
    int32_t m_shown = 0;
};
