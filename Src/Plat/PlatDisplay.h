#pragma once

#include <cstdint>
#include <span>

// The facts of the one display the program draws on: its name, the desktop
// depth the windowed modes must match, the 16-bit pixel layout of its pages
// and the modes it offers. The presenter converts whatever the real screen
// holds, so the desktop counts as 16 bits.
class PlatDisplay {
public:
    enum class Layout { rgb565, rgb555 };

    struct Mode {
        uint32_t width;
        uint32_t height;
    };

    static constexpr uint32_t kDesktopDepth = 16;
    static constexpr const char* kAdapterName = "SDL display";

    // 16 unless a test set another.
    static uint32_t DesktopDepth() noexcept;
    // 0 restores the display's own.
    static void SetDesktopDepthForTest(uint32_t depth) noexcept;

    // The layout named by RUFKIN_DISPLAY_FORMAT ("565" or "555"; unset is
    // 565). False when it names anything else: the layout is then 565.
    static bool ReadLayout(Layout& layout);

    // 640 x 480, 800 x 600 and 1024 x 768, all at 16 bits.
    static std::span<const Mode> Modes() noexcept;
};
