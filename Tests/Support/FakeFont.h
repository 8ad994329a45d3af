#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Gfx/NGfxFont.h"

// A fixed-width font for layout tests: every character is 8 pixels wide and
// 10 high (line gap 1), and each DrawText is recorded instead of drawn.
class FakeFont : public NGfxFont {
public:
    static constexpr int32_t kCharWidth = 8;
    static constexpr int32_t kHeight = 10;

    struct Call {
        std::string text;
        int32_t x;
        int32_t y;
        bool operator==(const Call&) const = default;
    };

    void DrawText(NGfxSurface*, const char* text, int32_t x, int32_t y) override { calls.push_back({text, x, y}); }
    int32_t GetTextWidth(const char* text) override
    {
        return int32_t(std::char_traits<char>::length(text)) * kCharWidth;
    }
    int32_t GetHeight() override { return kHeight; }
    void GetMaxCharSize(int32_t& width, int32_t& height) override
    {
        width = kCharWidth;
        height = kHeight;
    }

    std::vector<Call> calls;
};
