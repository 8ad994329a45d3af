#pragma once

#include <cstdint>
#include <deque>

#include "Sys/NSysRand.h"

// Makes the presentation generator give the listed draws in order, then 0,
// counting every draw, and puts the previous source back when it goes. One
// at a time.
class ScriptedRand {
public:
    explicit ScriptedRand(std::deque<int32_t> draws = {});
    ~ScriptedRand();
    ScriptedRand(const ScriptedRand&) = delete;
    ScriptedRand& operator=(const ScriptedRand&) = delete;

    void Push(int32_t draw) { m_draws.push_back(draw); }
    int32_t Draws() const noexcept { return m_count; }

private:
    static int32_t Next();

    std::deque<int32_t> m_draws;
    int32_t m_count = 0;
    NSysRandSource m_previous;
};
