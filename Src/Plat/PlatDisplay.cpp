/*
 * Answers from constants, apart from two inputs: a depth override held in an atomic, and an
 * environment variable that ReadLayout reads afresh on each call.
 */
#include "Plat/PlatDisplay.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// 0 stands for no override.
std::atomic<uint32_t> s_desktopDepthOverride{0};

constexpr PlatDisplay::Mode kModes[] = {{640, 480}, {800, 600}, {1024, 768}};

}  // namespace

uint32_t PlatDisplay::DesktopDepth() noexcept
{
    const uint32_t depth = s_desktopDepthOverride.load();
    return depth != 0 ? depth : kDesktopDepth;
}

void PlatDisplay::SetDesktopDepthForTest(uint32_t depth) noexcept
{
    s_desktopDepthOverride.store(depth);
}

bool PlatDisplay::ReadLayout(Layout& layout)
{
    layout = Layout::rgb565;
    const char* value = std::getenv("RUFKIN_DISPLAY_FORMAT");
    if (!value || std::strcmp(value, "565") == 0)
        return true;
    // The match is exact: "rgb555" is refused.
    if (std::strcmp(value, "555") == 0) {
        layout = Layout::rgb555;
        return true;
    }
    return false;
}

std::span<const PlatDisplay::Mode> PlatDisplay::Modes() noexcept
{
    // The span views static storage, so callers may keep it.
    return kModes;
}
