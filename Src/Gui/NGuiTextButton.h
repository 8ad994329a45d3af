#pragma once

#include "Gfx/NGfxFont.h"
#include "Gui/NGuiButton.h"
#include "Gui/NGuiTextBlock.h"
#include "Sys/NSysRef.h"

// A button with a caption: the normal font when at rest, the highlight font
// while hovered or pressed. A caption without any font draws nothing.
class NGuiTextButton : public NGuiButton {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiTextButton, NGuiButton);

    // The button's attributes, then "Font", "HighlightFont" (the font again
    // when absent), "Text", "AlignmentX", "AlignmentY". A named font that does
    // not load fails.
    bool Import(const NSysScriptValue& table) override;
    void Draw(NGfxSurface* surface) override;
    void SetAlignmentX(int32_t value) override;
    void SetAlignmentY(int32_t value) override;

    void SetFonts(NGfxFont* font, NGfxFont* highlightFont);
    void SetText(const char* text);
    const std::string& GetText() const noexcept { return m_caption; }
    NGfxFont* GetFont() const noexcept { return m_font.Get(); }
    NGfxFont* GetHighlightFont() const noexcept { return m_highlightFont.Get(); }

private:
    void Layout();

    NSysRef<NGfxFont> m_font;
    NSysRef<NGfxFont> m_highlightFont;
    NGuiTextBlock m_text;
    std::string m_caption;
    // The font of the last state that chose one; the disabled state keeps it.
    NGfxFont* m_lastFont = nullptr;
};
