#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Gfx/NGfxFont.h"
#include "Sys/NSysRef.h"

class NGfxSurface;
class NSysFile;

// Lays a text out in lines inside a box and draws it with a font: breaks at
// '\n', '\r' and '|' and, with word wrap, at spaces so that no line is wider
// than the box; aligns each line across and the block down; can start at a
// later line and draw one line in a highlight font. The box gives sizes only:
// lines are drawn from the surface's view origin. Without a font, or with a
// line height below 1, it holds no lines and draws nothing.
class NGuiTextBlock {
public:
    enum Align : int32_t { kStart = 0, kCentre = 1, kEnd = 2 };

    NGuiTextBlock() = default;
    virtual ~NGuiTextBlock() = default;
    NGuiTextBlock(const NGuiTextBlock&) = delete;
    NGuiTextBlock& operator=(const NGuiTextBlock&) = delete;

    // Box and fonts (no highlight font: the font twice); alignments, first
    // line, extent and highlight reset. Call before setting text.
    void Setup(int32_t left, int32_t top, int32_t right, int32_t bottom, NGfxFont* font, NGfxFont* highlightFont);
    void SetAlignmentX(int32_t value) noexcept { m_alignX = value; }
    void SetAlignmentY(int32_t value) noexcept { m_alignY = value; }
    void SetWordWrap(bool wrap) noexcept { m_wordWrap = wrap; }
    void SetTopLine(int32_t line) noexcept { m_firstLine = line; }
    void SetHighlightedLine(int32_t line) noexcept { m_highlightedLine = line; }
    // The normal font only.
    void SetFont(NGfxFont* font) noexcept { m_font.Reset(font); }
    // A right or bottom of 0 takes the text's size at the next layout.
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Replace the text and lay it out.
    void SetText(const char* text);
    // The rest of an open file.
    void SetTextFromFile(NSysFile* file);

    void ClearLines() noexcept { m_lines.clear(); }
    // Does nothing for an index outside the lines; no layout.
    void RemoveLine(int32_t index);
    int32_t GetLineCount() const noexcept { return int32_t(m_lines.size()); }
    // 0, or -1 (out unchanged) for an index outside the lines.
    int32_t GetLine(int32_t index, std::string& out) const;
    // -1 outside the lines.
    int32_t GetLineLength(int32_t index) const noexcept;
    // {text width, text height}.
    void GetExtent(int32_t& width, int32_t& height) const noexcept;
    // 1 the font, else the highlight font.
    NGfxFont* GetFont(int32_t which) const noexcept { return which == 1 ? m_font.Get() : m_highlightFont.Get(); }

    int32_t GetLeft() const noexcept { return m_left; }
    int32_t GetTop() const noexcept { return m_top; }
    int32_t GetRight() const noexcept { return m_right; }
    int32_t GetBottom() const noexcept { return m_bottom; }
    int32_t GetFirstLine() const noexcept { return m_firstLine; }
    int32_t GetVisibleLines() const noexcept { return m_visibleLines; }
    int32_t GetLineHeight() const noexcept { return m_lineHeight; }

    virtual void Draw(NGfxSurface* surface);

private:
    void Layout();
    void ComputeLineHeight();
    void StoreLine(std::string line);

    std::string m_text;
    std::vector<std::string> m_lines;
    NSysRef<NGfxFont> m_font;
    NSysRef<NGfxFont> m_highlightFont;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    int32_t m_textWidth = 0;
    int32_t m_textHeight = 0;
    int32_t m_alignX = kStart;
    int32_t m_alignY = kStart;
    int32_t m_firstLine = 0;
    int32_t m_visibleLines = 0;
    int32_t m_lineHeight = 0;
    int32_t m_highlightedLine = -1;
    bool m_wordWrap = true;
};
