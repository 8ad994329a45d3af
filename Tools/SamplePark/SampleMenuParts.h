#pragma once

#include <cstdint>
#include <initializer_list>

class NSysScriptValue;

// The pieces every menu template of the park is made of: a 640 x 480
// section, panels, labels, titles, text buttons over the park's button
// pictures and sliders.
namespace SampleMenuParts {

constexpr int32_t kCentre = 1;
constexpr int32_t kButtonWidth = 112;
constexpr int32_t kButtonHeight = 28;
constexpr const char* kBody = "Fonts\\Body.bmp";
constexpr const char* kBodyHi = "Fonts\\BodyHi.bmp";
constexpr const char* kSmall = "Fonts\\Small.bmp";
constexpr const char* kSmallHi = "Fonts\\SmallHi.bmp";
constexpr const char* kTitle = "Fonts\\Title.bmp";

// A menu section with its attributes: the whole screen, a solid background.
NSysScriptValue* Menu(NSysScriptValue& root, const char* section);
// A frame from "Panel.anm".
void Panel(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect);
void Label(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect, const char* font,
           const char* text, int32_t alignX = 0);
// The menu's heading, centred at the top.
void Title(NSysScriptValue& menu, const char* text);
// A 112 x 28 text button at (x, y); its four state pictures are "<pictures><state>.img".
void Button(NSysScriptValue& menu, int32_t id, int32_t style, int32_t x, int32_t y, const char* caption,
            bool small = false, const char* pictures = "Gui\\Button");
// A slider of 0-127.
void Slider(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect);

}  // namespace SampleMenuParts
