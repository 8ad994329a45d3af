#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class NGuiWindow;

// The lobby's three chat lines, top to bottom: a line goes into the first
// empty one, and with all three filled they scroll up by one.
class LobbyChatLines {
public:
    static constexpr int32_t kLines = 3;
    static constexpr size_t kWrapAt = 35;

    explicit LobbyChatLines(int32_t firstId) noexcept : m_firstId(firstId) {}

    // A line longer than 35 characters breaks at its last space at or
    // before position 34 (at 0 when it has none); the rest, from that space
    // on, follows after four spaces. The second part is empty when the line
    // needs no break.
    static std::pair<std::string, std::string> Wrap(const std::string& text);
    // Wraps the line and adds its parts to the lines of menu.
    void Receive(const NGuiWindow* menu, const std::string& text);
    void Add(const NGuiWindow* menu, const std::string& text);
    // Overwrites one line, 0-2.
    void Put(const NGuiWindow* menu, int32_t line, const std::string& text);
    // Empties the three lines.
    void Clear(const NGuiWindow* menu);
    const std::string& Line(int32_t line) const { return m_texts[size_t(line)]; }

private:
    void Write(const NGuiWindow* menu, int32_t line) const;

    int32_t m_firstId;
    std::array<std::string, kLines> m_texts;
};
