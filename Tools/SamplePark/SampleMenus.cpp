#include "SamplePark/SampleMenus.h"

namespace {

const char kText[] = R"(// Menu templates of the sample park, read by the engine's dialog builder.
// Picture and font names are relative to the UI folder.

#define WS_VISIBLE 0x10000000
#define ALL_STATES 4
#define CENTRE 1

ThreeSecondScreen = {
    Attributes = {
        Rect = {0, 0, 640, 480},
        Style = WS_VISIBLE,
        BackgroundElement = {
            {ALL_STATES, {"Image", {Filename = "UIRes\\ThreeSecondScreen.img"}}}
        }
    },
    Static = {
        ID = 1,
        Style = WS_VISIBLE,
        Rect = {120, 300, 520, 340},
        Font = "Fonts\\Body.bmp",
        Text = "See you soon in the park",
        AlignmentX = CENTRE,
        AlignmentY = CENTRE
    }
}
)";

} // namespace

std::string SampleMenus::Text()
{
    return kText;
}
