#pragma once

#include <string>

#include "Gfx/NGfxFont.h"
#include "Gui/NGuiTextBlock.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysRef.h"

class NSysFile;

// Text shown by a text block over the window's background: from the
// template, a string or a file, word-wrapped by default. A client width or
// height of 0 takes the text's.
class NGuiStaticText : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiStaticText, NGuiWindow);

    // The window's attributes, then "Font" (required), "HighlightFont",
    // "WordWrap", "Text" or else "File" (opened through the template
    // document), "AlignmentX", "AlignmentY".
    bool Import(const NSysScriptValue& table) override;
    // Keeps only the first line and takes its size; nothing when it is empty.
    void AutoSize() override;
    void Draw(NGfxSurface* surface) override;
    void SetAlignmentX(int32_t value) override;
    void SetAlignmentY(int32_t value) override;

    void SetFonts(NGfxFont* font, NGfxFont* highlightFont);
    void SetText(const char* text);
    // The rest of an open file.
    void SetTextFromFile(NSysFile* file);
    // No layout and no invalidation.
    void RemoveLine(int32_t index) { m_block.RemoveLine(index); }
    int32_t GetLineCount() const noexcept { return m_block.GetLineCount(); }
    void SetTopLine(int32_t line);
    void SetWordWrap(bool wrap) noexcept { m_block.SetWordWrap(wrap); }
    void Clear();
    const NGuiTextBlock& GetTextBlock() const noexcept { return m_block; }

private:
    // The box and, for a 0 client side, the window's size follow the text.
    void Layout();
    // The block on box with the fonts and the window's alignments.
    void Setup(const NGfxRect& box, NGfxFont* font, NGfxFont* highlightFont);

    NGuiTextBlock m_block;
    std::string m_text;
};
