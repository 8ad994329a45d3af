/*
 * Keeps two lists in step: m_lines, the readable record in which each entry is one line, and
 * m_turns, the turn ends alone for callers that compare states. Log, Event, TurnEnd and End append
 * to them in call order, and Text and Last only join lines already stored.
 */
#include "Support/GameRecord.h"

#include <algorithm>

void GameRecord::Log(const std::string& text)
{
    m_partial += text;
    size_t start = 0;
    for (size_t end; (end = m_partial.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end > start)
            m_lines.push_back("log " + m_partial.substr(start, end - start));
    }
    // The unfinished tail waits for the next call: "a\nb" stores "log a" and keeps "b". Empty
    // lines are dropped.
    m_partial.erase(0, start);
}

void GameRecord::Event(int32_t machine, const GameEvent& event)
{
    const char* name = GameEvent::Name(event.type);
    std::string line = "event " + std::to_string(machine) + " " + (name ? name : std::to_string(event.type));
    for (int32_t value : {event.a, event.b, event.c, event.d, event.e})
        line += " " + std::to_string(value);
    m_lines.push_back(line);
}

void GameRecord::TurnEnd(int64_t frame, int32_t seat, const std::vector<uint8_t>& state)
{
    static constexpr char kHex[] = "0123456789abcdef";
    Turn turn{frame, seat, std::string(2 * state.size(), '0')};
    for (size_t i = 0; i < state.size(); ++i) {
        turn.state[2 * i] = kHex[state[i] >> 4];
        turn.state[2 * i + 1] = kHex[state[i] & 15];
    }
    m_turns.push_back(turn);
    // The size is read after the push, so turns count from 1.
    m_lines.push_back("turn " + std::to_string(m_turns.size()) + " frame " + std::to_string(frame) + " seat " +
                      std::to_string(seat) + " state " + turn.state);
}

void GameRecord::End(int64_t frame, const std::string& how)
{
    if (!m_partial.empty())
        Log("\n");
    m_lines.push_back("end frame " + std::to_string(frame) + " " + how);
}

std::string GameRecord::Text() const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\n";
    return text;
}

std::string GameRecord::Last(size_t count) const
{
    std::string text;
    // The min keeps the unsigned start from wrapping when count exceeds the lines stored.
    for (size_t i = m_lines.size() - std::min(count, m_lines.size()); i < m_lines.size(); ++i)
        text += m_lines[i] + "\n";
    return text;
}
