#include "Shell/FpsCounter.h"

#include <charconv>
#include <string>

#include "Shell/LEDText.h"
#include "Sys/NSysGetTime.h"

namespace {

uint32_t Now()
{
    return static_cast<uint32_t>(NSysGetTime());
}

// "FPS %3.1f" without the C locale.
std::string FormatRate(double rate)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, rate, std::chars_format::fixed, 1);
    std::string number(digits, result.ptr);
    if (number.size() < 3)
        number.insert(0, 3 - number.size(), ' ');
    return "FPS " + number;
}

}  // namespace

void FpsCounter::Restart()
{
    m_windowStart = Now();
    m_lastUpdate = m_windowStart;
    m_frames = 0;
}

void FpsCounter::Tick()
{
    if (m_item < 0)
        return;
    ++m_frames;
    const uint32_t now = Now();
    if (now - m_lastUpdate <= 100)
        return;
    // The last update is never before the window's start, so the window is
    // more than 100 ms long here.
    m_text = FormatRate(m_frames / ((now - m_windowStart) * 0.001)).c_str();
    if (LEDText* texts = LEDText::Get())
        texts->SetText(m_item, m_text);
    m_lastUpdate = now;
    if (now - m_windowStart > 1000) {
        m_windowStart = now;
        m_frames = 0;
    }
}
