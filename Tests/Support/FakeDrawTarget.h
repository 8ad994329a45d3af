#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/DrawTarget.h"

// A surface that keeps its state in plain members and records, in order:
// "SetState", "SetOrigin 1,2", "SetViewRect 0,0,640,424",
// "SetClipRect 0,0,640,424", "Draw 3 10,20 196608" (image index in images,
// point, flags). Images are the addresses of the elements of images.
class FakeDrawTarget : public DrawTarget {
public:
    static constexpr int32_t kImages = 8;

    State GetState() const override { return state; }
    void SetState(const State& s) override
    {
        state = s;
        calls.push_back("SetState");
    }
    bool SetOrigin(int32_t x, int32_t y) override
    {
        state.originX = x;
        state.originY = y;
        calls.push_back("SetOrigin " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    void SetViewRect(const PlatRect& rect) override
    {
        state.view = rect;
        calls.push_back("SetViewRect " + Text(rect));
    }
    bool SetClipRect(const PlatRect& rect) override
    {
        state.clip = rect;
        calls.push_back("SetClipRect " + Text(rect));
        return true;
    }
    void DrawImage(const NGfxImage& image, int32_t x, int32_t y, int32_t flags) override
    {
        const auto* cell = reinterpret_cast<const char*>(&image);
        calls.push_back("Draw " + std::to_string(cell - images) + " " + std::to_string(x) + "," + std::to_string(y) +
                        " " + std::to_string(flags));
    }

    // Image i, as an animation layer names it.
    const NGfxImage* Image(int32_t i) const { return reinterpret_cast<const NGfxImage*>(&images[i]); }

    State state;
    char images[kImages] = {};
    std::vector<std::string> calls;

private:
    static std::string Text(const PlatRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
};
