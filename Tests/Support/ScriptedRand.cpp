/*
 * Serves random draws from a queue through a static function, which finds its object through
 * g_current.
 */
#include "Support/ScriptedRand.h"

namespace {

ScriptedRand* g_current = nullptr;

}  // namespace

ScriptedRand::ScriptedRand(std::deque<int32_t> draws) : m_draws(std::move(draws))
{
    // Set before Next is installed, since Next dereferences it; the destructor undoes both in
    // reverse.
    g_current = this;
    m_previous = NSysSetRandSource(&ScriptedRand::Next);
}

ScriptedRand::~ScriptedRand()
{
    NSysSetRandSource(m_previous);
    g_current = nullptr;
}

int32_t ScriptedRand::Next()
{
    ScriptedRand& self = *g_current;
    ++self.m_count;
    if (self.m_draws.empty())
        return 0;
    const int32_t draw = self.m_draws.front();
    self.m_draws.pop_front();
    return draw;
}
