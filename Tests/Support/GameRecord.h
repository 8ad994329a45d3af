#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/GameEvent.h"

// What a whole game did, line by line, in the order it happened: the log of
// the rules (every draw, pick, placement and event carried out), the events
// that machines sent, each end of turn with the rules' state at that point,
// and the end of the game. Two games are the same when their records are the
// same byte for byte.
class GameRecord {
public:
    struct Turn {
        int64_t frame;
        int32_t seat;
        // The rules' state in hexadecimal.
        std::string state;
    };

    // Every line of a log text (the last one may lack its line end).
    void Log(const std::string& text);
    void Event(int32_t machine, const GameEvent& event);
    // The turn of seat ended at frame; state is the rules' state then.
    void TurnEnd(int64_t frame, int32_t seat, const std::vector<uint8_t>& state);
    void End(int64_t frame, const std::string& how);

    const std::vector<std::string>& Lines() const noexcept { return m_lines; }
    int32_t TurnEnds() const noexcept { return static_cast<int32_t>(m_turns.size()); }
    const std::vector<Turn>& Turns() const noexcept { return m_turns; }
    // The whole record as one text.
    std::string Text() const;
    // The last count lines, for a failure's message.
    std::string Last(size_t count) const;

private:
    std::vector<std::string> m_lines;
    std::string m_partial;
    std::vector<Turn> m_turns;
};
