/*
 * Collects fatal-exit texts in one global list, because the handler is a plain function without an
 * object. A mutex guards the list, and each new capture empties it.
 */
#include "Support/FatalExitCapture.h"

#include <mutex>

namespace {

// Fatal exits may come from any thread.
std::mutex g_mutex;
std::vector<std::string> g_messages;

}  // namespace

FatalExitCapture::FatalExitCapture() : m_previous(NSysSetFatalHandler(&FatalExitCapture::Record))
{
    std::lock_guard hold(g_mutex);
    g_messages.clear();
}

FatalExitCapture::~FatalExitCapture()
{
    NSysSetFatalHandler(m_previous);
}

std::vector<std::string> FatalExitCapture::Messages() const
{
    std::lock_guard hold(g_mutex);
    // Returns a copy made under the lock, so the caller can read it while other threads add
    // messages.
    return g_messages;
}

void FatalExitCapture::Record(const char* text)
{
    std::lock_guard hold(g_mutex);
    g_messages.emplace_back(text);
}
