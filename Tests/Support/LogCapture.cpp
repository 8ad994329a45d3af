/*
 * Registers one static listener with the log and passes each text to the capture that g_current
 * points at. Constructor and destructor push and pop that pointer, so captures have to end in the
 * reverse order of their creation.
 */
#include "Support/LogCapture.h"

#include <mutex>
#include <utility>

#include "Sys/NSysLog.h"

namespace {

// Guards the current capture and its text; taken inside the log lock, never around it.
std::mutex g_mutex;
LogCapture* g_current = nullptr;

}  // namespace

LogCapture::LogCapture()
{
    // A function-local static, so registration happens once per process; it comes before g_mutex
    // is taken to keep the lock order.
    static const bool registered = (NSysAddLogListener(&LogCapture::Forward), true);
    (void)registered;
    std::lock_guard hold(g_mutex);
    m_previous = g_current;
    g_current = this;
}

LogCapture::~LogCapture()
{
    std::lock_guard hold(g_mutex);
    g_current = m_previous;
}

std::string LogCapture::Text() const
{
    std::lock_guard hold(g_mutex);
    return m_text;
}

std::string LogCapture::Take()
{
    std::lock_guard hold(g_mutex);
    return std::exchange(m_text, {});
}

void LogCapture::Forward(const char* text)
{
    std::lock_guard hold(g_mutex);
    if (!g_current)
        return;
    g_current->m_text += text;
    if (g_current->m_watcher)
        g_current->m_watcher(text);
}
