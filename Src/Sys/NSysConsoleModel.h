#pragma once

#include <cstdint>

#include "Plat/PlatRect.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysString.h"

class NSysConsoleView;

// What the console window holds: the line being written, the latest lines
// with their colours, the colour of each line prefix, the status text, the
// visibility and the rectangle. It takes no lock; its owner guards it.
class NSysConsoleModel {
public:
    static constexpr int32_t kLineBufferSize = 1024;
    static constexpr int32_t kMaxLines = 1000;
    static constexpr PlatRect kDefaultRect = {0, 0, 414, 240};

    struct Line {
        NSysString text;
        uint32_t colour = 0;
    };

    explicit NSysConsoleModel(NSysConsoleView* view);
    NSysConsoleModel(const NSysConsoleModel&) = delete;
    NSysConsoleModel& operator=(const NSysConsoleModel&) = delete;

    // The view that completed lines and status changes go to while visible.
    void SetView(NSysConsoleView* view) { m_view = view; }

    // Opening stands for creating the window: hidden, at the default
    // rectangle, no status, no partial line, the standard prefix colours.
    // Closing destroys it and empties the colour map. The lines stay.
    void Open();
    void Close();
    bool IsOpen() const { return m_open; }

    // Adds text to the current line; each '\n' completes a line. Text after
    // the last '\n' waits for the next call. Nothing while closed.
    void AppendText(const char* text);

    // Replaces the colour of a known prefix, else adds the prefix.
    void SetPrefixColor(const char* prefix, uint32_t colour);
    // The colour of the text before a line's first ':', else 0.
    uint32_t GetLineColor(const char* line) const;

    // Null means no status text.
    void SetStatus(const char* text);
    const char* GetStatus() const { return m_status; }

    void Show(bool visible);
    bool IsVisible() const { return m_open && m_visible; }

    void SetRect(const PlatRect& rect);
    bool GetRect(PlatRect* rect) const;

    // The latest lines, oldest first.
    int32_t GetLineCount() const { return m_lineCount; }
    const Line& GetLine(int32_t index) const;

private:
    void CompleteLine();

    NSysConsoleView* m_view;
    bool m_open = false;
    bool m_visible = false;
    PlatRect m_rect = kDefaultRect;
    NSysString m_status;
    NSysMap<NSysString, uint32_t> m_colours;
    char m_lineBuffer[kLineBufferSize] = {};
    int32_t m_lineLength = 0;
    Line m_lines[kMaxLines];
    int32_t m_firstLine = 0;
    int32_t m_lineCount = 0;
};
