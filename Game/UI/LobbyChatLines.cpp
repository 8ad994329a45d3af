/*
 * Splits an incoming text into at most two parts, stores them in m_texts and copies each changed
 * line to its static control. An empty string in m_texts marks a free line, so that array alone
 * decides where the next text goes.
 */
#include "UI/LobbyChatLines.h"

#include "Gui/NGuiStaticText.h"
#include "UI/ControlLookup.h"

namespace {

constexpr const char* kContinuation = "    ";

}  // namespace

std::pair<std::string, std::string> LobbyChatLines::Wrap(const std::string& text)
{
    if (text.size() <= kWrapAt)
        return {text, {}};
    const size_t space = text.rfind(' ', kWrapAt - 1);
    // A text with no space there gives an empty first part, which leaves its line free for the
    // second part. A 40-character text whose last space in range is at 30 gives characters 0-29,
    // then the rest from 30.
    const size_t cut = space == std::string::npos ? 0 : space;
    return {text.substr(0, cut), kContinuation + text.substr(cut)};
}

void LobbyChatLines::Receive(const NGuiWindow* menu, const std::string& text)
{
    const auto [first, second] = Wrap(text);
    Add(menu, first);
    if (!second.empty())
        Add(menu, second);
}

void LobbyChatLines::Add(const NGuiWindow* menu, const std::string& text)
{
    int32_t line = 0;
    while (line < kLines && !m_texts[size_t(line)].empty())
        ++line;
    if (line == kLines) {
        for (line = 0; line + 1 < kLines; ++line) {
            m_texts[size_t(line)] = m_texts[size_t(line) + 1];
            Write(menu, line);
        }
    }
    Put(menu, line, text);
}

void LobbyChatLines::Put(const NGuiWindow* menu, int32_t line, const std::string& text)
{
    m_texts[size_t(line)] = text;
    Write(menu, line);
}

void LobbyChatLines::Clear(const NGuiWindow* menu)
{
    for (int32_t line = 0; line < kLines; ++line) {
        m_texts[size_t(line)].clear();
        Write(menu, line);
    }
}

void LobbyChatLines::Write(const NGuiWindow* menu, int32_t line) const
{
    if (auto* text = FindControlAs<NGuiStaticText>(menu, m_firstId + line))
        text->SetText(m_texts[size_t(line)].c_str());
}
