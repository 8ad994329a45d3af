#include "Sys/NSysConsoleTerminalView.h"

#include <cstdio>

namespace {

// Code points of Windows-1252 bytes 0x80-0x9F; 0 where the code page has none.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Printable text only: a stray escape or carriage return from outside input
// could rewrite the terminal. Tabs pass, '\r' (of "\r\n" texts) is dropped and
// every other control byte or unmapped byte shows as '?'.
void AppendPrintable(std::string& out, const char* text)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned char c = *p;
        if (c == '\r')
            continue;
        uint32_t code = c;
        if (c < 0x20 ? c != '\t' : c == 0x7F)
            code = '?';
        else if (c >= 0x80 && c < 0xA0)
            code = kHighControls[c - 0x80] ? kHighControls[c - 0x80] : '?';
        AppendUtf8(out, code);
    }
}

}  // namespace

int NSysConsoleTerminalView::AnsiColor(uint32_t colour)
{
    const int red = (colour & 0xFF) >= 0x80;
    const int green = ((colour >> 8) & 0xFF) >= 0x80;
    const int blue = ((colour >> 16) & 0xFF) >= 0x80;
    const int index = red | green << 1 | blue << 2;
    return index == 0 ? 0 : 30 + index;
}

std::string NSysConsoleTerminalView::FormatLine(const char* text, uint32_t colour)
{
    std::string out;
    const int code = AnsiColor(colour);
    if (code) {
        out += "\x1b[";
        out += static_cast<char>('0' + code / 10);
        out += static_cast<char>('0' + code % 10);
        out += 'm';
    }
    AppendPrintable(out, text);
    if (code)
        out += "\x1b[0m";
    out += '\n';
    return out;
}

std::string NSysConsoleTerminalView::FormatTitle(const char* text)
{
    std::string out = "\x1b]0;";
    AppendPrintable(out, text);
    out += '\a';
    return out;
}

void NSysConsoleTerminalView::ShowLine(const char* text, uint32_t colour)
{
    Write(FormatLine(text, colour));
}

void NSysConsoleTerminalView::ShowStatus(const char* text)
{
    Write(FormatTitle(text));
}

void NSysConsoleTerminalView::Write(const std::string& text)
{
    // One write per line, so that nothing written beside it splits a line.
    std::fwrite(text.data(), 1, text.size(), m_out);
    std::fflush(m_out);
}
