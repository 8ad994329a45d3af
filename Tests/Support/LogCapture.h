#pragma once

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

private:
    static void Forward(const char* text);

    LogCapture* m_previous;
    std::string m_text;
};
