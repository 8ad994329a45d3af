#pragma once

#include <functional>
#include <string>

// Collects the text of every log call made while it lives (on any thread).
// Captures nest: the newest one collects, the one before it resumes when it
// ends. A single listener serves them all, since listeners are never removed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const;
    // The text collected so far, which the capture then forgets.
    std::string Take();
    // Called with each text as it is logged, while the game that logs it
    // stands as it was then; under the capture's lock, so it may not log.
    void Watch(std::function<void(const char*)> watcher) { m_watcher = std::move(watcher); }

private:
    static void Forward(const char* text);

    LogCapture* m_previous;
    std::string m_text;
    std::function<void(const char*)> m_watcher;
};
