/*
 * Breaks a text into lines for a box and draws them. Both text setters end in Layout, which fills
 * m_lines, measures the extent and completes box sides that are 0; Draw then reads those results
 * without measuring the block again. Setup has to come before the text, since Layout needs a font
 * and Setup empties the text. SetRect changes the box but leaves the line breaks alone until the
 * next text.
 */
#include "Gui/NGuiTextBlock.h"

#include <algorithm>
#include <cstring>

#include "Sys/NSysMemFile.h"

namespace {

constexpr int32_t kNoLimit = 1000000;

bool IsLineBreak(char c) noexcept
{
    return c == '\n' || c == '\r' || c == '|';
}

// Removes one space at most: the one that the last word of a line carries with it.
void DropTrailingSpace(std::string& line)
{
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
}

// a / b rounded up, for a positive b.
int32_t DivideUp(int32_t a, int32_t b) noexcept
{
    // Division already rounds a negative quotient up, so only the other case needs the correction:
    // 7 / 2 gives 4, -7 / 2 gives -3.
    return a >= 0 ? (a + b - 1) / b : a / b;
}

}  // namespace

void NGuiTextBlock::Setup(int32_t left, int32_t top, int32_t right, int32_t bottom, NGfxFont* font,
                          NGfxFont* highlightFont)
{
    m_font.Reset(font);
    m_highlightFont.Reset(highlightFont ? highlightFont : font);
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    ComputeLineHeight();
    m_textWidth = m_textHeight = 0;
    m_alignX = m_alignY = kStart;
    m_firstLine = 0;
    m_visibleLines = 0;
    m_highlightedLine = -1;
    m_text.clear();
}

void NGuiTextBlock::ComputeLineHeight()
{
    m_lineHeight = 0;
    if (m_font) {
        int32_t width = 0;
        int32_t height = 0;
        m_font->GetMaxCharSize(width, height);
        // The step from one line to the next, gap included.
        m_lineHeight = height + m_font->GetLineGap();
    }
}

void NGuiTextBlock::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    ComputeLineHeight();
    // The last line needs no gap below it, so one is added to the box: height 34, gap 2 and a step
    // of 12 give 3 whole lines.
    m_visibleLines = m_lineHeight >= 1 ? (bottom - top + m_font->GetLineGap()) / m_lineHeight : 0;
}

void NGuiTextBlock::SetText(const char* text)
{
    // The text passes through a memory file so that strings and files share one path. It must not
    // be null, and the file is rewound because writing leaves it at the end.
    NSysMemFile file;
    file.Write(text, uint32_t(std::strlen(text)));
    file.Seek(0, NSysFile::begin);
    SetTextFromFile(&file);
}

void NGuiTextBlock::SetTextFromFile(NSysFile* file)
{
    const int32_t length = std::max(file->GetLength(), 0);
    m_text.assign(size_t(length), '\0');
    // Fewer bytes than the file's length arrive when it was already partly read.
    m_text.resize(file->Read(m_text.data(), uint32_t(length)));
    // Text ends at its first NUL, as a zero-terminated string would.
    m_text.resize(std::strlen(m_text.c_str()));
    Layout();
}

void NGuiTextBlock::StoreLine(std::string line)
{
    DropTrailingSpace(line);
    m_lines.push_back(std::move(line));
}

void NGuiTextBlock::Layout()
{
    m_lines.clear();
    ComputeLineHeight();
    if (m_lineHeight < 1)
        return;
    // A right edge of 0 means the width is still to come from the text, so nothing wraps.
    const int32_t limit = m_right == 0 ? kNoLimit : m_right - m_left;

    std::string line;
    int32_t words = 0;
    const size_t n = m_text.size();
    size_t i = 0;
    while (i < n) {
        // A word runs to a space (which it keeps), a line break or the end.
        const size_t start = i;
        while (i < n && m_text[i] != ' ' && !IsLineBreak(m_text[i]))
            ++i;
        if (i < n && m_text[i] == ' ')
            ++i;
        const size_t end = i;
        bool lineBreak = false;
        if (i < n && IsLineBreak(m_text[i])) {
            // A '\r' or '\n' right after a break belongs to it.
            ++i;
            // Thus "\r\n" is one break, and so is "\n\n", while "||" makes two and leaves an empty
            // line between.
            if (i < n && (m_text[i] == '\r' || m_text[i] == '\n'))
                ++i;
            lineBreak = true;
        }
        const size_t previous = line.size();
        line.append(m_text, start, end - start);
        ++words;
        // The first word of a line is kept even when it is too wide; moving it down would leave an
        // empty line and gain nothing.
        if (m_wordWrap && words > 1 && m_font->GetTextWidth(line.c_str()) > limit) {
            // The word that overflowed starts the next line. At 10 pixels a character and a limit
            // of 60, "one two " measures 80, so "one" is stored and "two " carries on.
            std::string next = line.substr(previous);
            line.resize(previous);
            StoreLine(std::move(line));
            line = std::move(next);
            words = 1;
        }
        // The end of the text closes the last line. A break at the very end adds no empty line:
        // "a|" gives one.
        if (lineBreak || i >= n) {
            StoreLine(std::move(line));
            line.clear();
            words = 0;
        }
    }

    m_textWidth = 0;
    for (const std::string& l : m_lines)
        m_textWidth = std::max(m_textWidth, m_font->GetTextWidth(l.c_str()));
    const int32_t gap = m_font->GetLineGap();
    // No gap follows the last line: 3 lines with a step of 12 and a gap of 2 are 34 high.
    m_textHeight = m_lines.empty() ? 0 : int32_t(m_lines.size()) * m_lineHeight - gap;
    // With no lines the box keeps its size: a later text still wraps to it.
    if (!m_lines.empty()) {
        // Once filled in, this width also limits the texts that follow, until the box is set
        // again.
        if (m_right == 0)
            m_right = m_left + m_textWidth;
        if (m_bottom == 0)
            m_bottom = m_top + m_textHeight;
    }
    m_firstLine = 0;
    // Rounds up, so a line that fits only in part counts here, whereas SetRect counts whole lines.
    m_visibleLines = DivideUp(m_bottom - m_top + gap, m_lineHeight);
}

void NGuiTextBlock::RemoveLine(int32_t index)
{
    // The measured extent stays that of the last layout, so vertical alignment still counts the
    // removed line.
    if (index >= 0 && index < GetLineCount())
        m_lines.erase(m_lines.begin() + index);
}

int32_t NGuiTextBlock::GetLine(int32_t index, std::string& out) const
{
    if (index < 0 || index >= GetLineCount())
        return -1;
    out = m_lines[size_t(index)];
    return 0;
}

int32_t NGuiTextBlock::GetLineLength(int32_t index) const noexcept
{
    if (index < 0 || index >= GetLineCount())
        return -1;
    return int32_t(m_lines[size_t(index)].size());
}

void NGuiTextBlock::GetExtent(int32_t& width, int32_t& height) const noexcept
{
    width = m_textWidth;
    height = m_textHeight;
}

void NGuiTextBlock::Draw(NGfxSurface* surface)
{
    if (m_lines.empty() || !m_font || m_lineHeight < 1)
        return;
    const int32_t boxWidth = m_right - m_left;
    const int32_t boxHeight = m_bottom - m_top;
    // Lines that fit the box, rounded to the nearest whole line.
    const int32_t shown = (2 * boxHeight + m_lineHeight) / (2 * m_lineHeight);
    const int32_t first = std::max(m_firstLine, 0);
    // Summed in 64 bits because the first line can be any value. A first line past the end makes
    // the loop draw nothing.
    const int32_t last = std::min<int64_t>(int64_t{first} + shown, GetLineCount());
    // Uses the height of the whole text, whichever line comes first: a box of 100 and a text of 34
    // give 33 centred and 66 at the end.
    const int32_t blockY = m_alignY == kCentre ? (boxHeight - m_textHeight) / 2
                           : m_alignY == kEnd  ? boxHeight - m_textHeight
                                               : 0;
    for (int32_t i = first; i < last; ++i) {
        NGfxFont* font = i == m_highlightedLine && m_highlightFont ? m_highlightFont.Get() : m_font.Get();
        const std::string& line = m_lines[size_t(i)];
        // Measured per line with the font that draws it, so a highlighted line is aligned by its
        // own width.
        const int32_t width = font->GetTextWidth(line.c_str());
        const int32_t x = m_alignX == kCentre ? (boxWidth - width) / 2 : m_alignX == kEnd ? boxWidth - width : 0;
        font->DrawText(surface, line.c_str(), x, blockY + (i - first) * m_lineHeight);
    }
}
