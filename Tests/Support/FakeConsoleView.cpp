/*
 * Stores what the console shows under one mutex, so that different threads can write and read it.
 */
#include "Support/FakeConsoleView.h"

void FakeConsoleView::ShowLine(const char* text, uint32_t colour)
{
    std::lock_guard hold(m_mutex);
    m_lines.push_back({text, colour});
}

void FakeConsoleView::ShowStatus(const char* text)
{
    std::lock_guard hold(m_mutex);
    m_statuses.emplace_back(text);
}

std::vector<FakeConsoleView::Line> FakeConsoleView::Lines() const
{
    std::lock_guard hold(m_mutex);
    // The copy is made before the lock is released.
    return m_lines;
}

std::vector<std::string> FakeConsoleView::Statuses() const
{
    std::lock_guard hold(m_mutex);
    return m_statuses;
}
