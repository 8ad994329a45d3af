/*
 * Collects text into lines, colours each by its prefix and keeps the latest ones in a ring.
 * AppendText gathers characters until a line ends; CompleteLine then stores it with its colour and
 * passes it to the view while visible. Open must come first, since a closed model ignores text,
 * visibility and rectangle changes.
 */
#include "Sys/NSysConsoleModel.h"

#include <cassert>
#include <cstring>

#include "Sys/NSysConsoleView.h"

NSysConsoleModel::NSysConsoleModel(NSysConsoleView* view) : m_view(view) {}

void NSysConsoleModel::Open()
{
    m_lineLength = 0;
    SetPrefixColor("NORVO", 0xFF0000);
    SetPrefixColor("ERROR", 0x0000FF);
    m_status.Empty();
    m_visible = false;
    m_rect = kDefaultRect;
    m_open = true;
}

void NSysConsoleModel::Close()
{
    m_open = false;
    m_colours.RemoveAll();
}

void NSysConsoleModel::AppendText(const char* text)
{
    if (!m_open || !text)
        return;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            CompleteLine();
            continue;
        }
        // A line longer than the buffer goes on as the next line: nothing is lost.
        if (m_lineLength == kLineBufferSize - 1)
            CompleteLine();
        m_lineBuffer[m_lineLength++] = *p;
    }
}

void NSysConsoleModel::CompleteLine()
{
    // The length never passes kLineBufferSize - 1, here 1023, so the terminator still fits.
    m_lineBuffer[m_lineLength] = '\0';
    m_lineLength = 0;
    Line* line;
    if (m_lineCount < kMaxLines) {
        line = &m_lines[(m_firstLine + m_lineCount++) % kMaxLines];
    } else {
        // The ring is full, so the oldest line gives up its slot. With m_firstLine at 0 the new
        // line lands in slot 0 and m_firstLine becomes 1; GetLine(999) then reads (1 + 999) %
        // 1000, which is slot 0.
        line = &m_lines[m_firstLine];
        m_firstLine = (m_firstLine + 1) % kMaxLines;
    }
    line->text = m_lineBuffer;
    // Settled here once: a later SetPrefixColor does not recolour stored lines.
    line->colour = GetLineColor(m_lineBuffer);
    if (m_visible)
        m_view->ShowLine(line->text, line->colour);
}

void NSysConsoleModel::SetPrefixColor(const char* prefix, uint32_t colour)
{
    m_colours[NSysString(prefix)] = colour;
}

uint32_t NSysConsoleModel::GetLineColor(const char* line) const
{
    const char* colon = std::strchr(line, ':');
    if (!colon)
        return 0;
    NSysString prefix;
    prefix.AssignChars(static_cast<int32_t>(colon - line), line);
    uint32_t colour = 0;
    return m_colours.Lookup(prefix, colour) ? colour : 0;
}

void NSysConsoleModel::SetStatus(const char* text)
{
    if (!text)
        text = "";
    // An unchanged status is not sent to the view again.
    if (m_status == text)
        return;
    m_status = text;
    if (IsVisible())
        m_view->ShowStatus(m_status);
}

void NSysConsoleModel::Show(bool visible)
{
    if (m_open)
        m_visible = visible;
}

void NSysConsoleModel::SetRect(const PlatRect& rect)
{
    if (m_open)
        m_rect = rect;
}

bool NSysConsoleModel::GetRect(PlatRect* rect) const
{
    if (!m_open)
        return false;
    *rect = m_rect;
    return true;
}

const NSysConsoleModel::Line& NSysConsoleModel::GetLine(int32_t index) const
{
    assert(index >= 0 && index < m_lineCount);
    return m_lines[(m_firstLine + index) % kMaxLines];
}
