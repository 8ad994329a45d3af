/*
 * Writes the recurring controls of the menu templates as script entries. Callers open a section
 * first and pass it to the other functions, which append one control each with its fonts, pictures
 * and colours. Nothing is drawn here: the entries take effect when the GUI builds the template.
 */
#include "SamplePark/SampleMenuParts.h"

#include <string>

#include "SamplePark/SampleMenus.h"
#include "SamplePark/SampleScript.h"
#include "Sys/NSysScript.h"

namespace SampleMenuParts {

using namespace SampleScript;

NSysScriptValue* Menu(NSysScriptValue& root, const char* section)
{
    NSysScriptValue* menu = Table(root, section);
    NSysScriptValue* attributes = Table(*menu, "Attributes");
    Integers(*attributes, "Rect", {0, 0, 640, 480});
    SolidBackground(*attributes, {24, 40, 56});
    return menu;
}

void Panel(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect)
{
    NSysScriptValue* panel = Control(menu, "Window", id, style, rect);
    // One background serves all states, unlike the buttons, which have a picture for each.
    NSysScriptValue* frame = Background(*panel, kAllStates, "GuiImageFrame");
    Entry(*frame, "Animation")->SetString("Gui\\Panel.anm");
    Integers(*frame, "InteriorMargin", {8, 8});
}

void Label(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect, const char* font,
           const char* text, int32_t alignX)
{
    NSysScriptValue* label = Control(menu, "Static", id, style, rect);
    // The panel or the menu's colour shows through around the letters.
    SeeThrough(*label);
    Entry(*label, "Font")->SetString(font);
    Entry(*label, "Text")->SetString(text);
    Entry(*label, "AlignmentX")->SetInteger(alignX);
}

void Title(NSysScriptValue& menu, const char* text)
{
    // The rectangle spans the full 640 width, so centring the text centres it on the screen. The
    // id -1 is shared with other fixed controls and cannot single one out.
    Label(menu, -1, kVisible, {0, 24, 640, 60}, kTitle, text, kCentre);
}

void Button(NSysScriptValue& menu, int32_t id, int32_t style, int32_t x, int32_t y, const char* caption, bool small,
            const char* pictures)
{
    // Only the corner is given and the size stays zero; callers reckon with kButtonWidth and
    // kButtonHeight when they place neighbours. The tab stop is added even to hidden buttons.
    NSysScriptValue* button = Control(menu, "TextButton", id, style | kTabStop, {x, y, 0, 0});
    for (int32_t state = 0; state < 4; ++state) {
        // The default prefix gives "Gui\Button0.img" to "Gui\Button3.img"; another prefix needs
        // the same four files.
        const std::string name = pictures + std::to_string(state) + ".img";
        Entry(*Background(*button, state, "Image"), "Filename")->SetString(name.c_str());
    }
    Entry(*button, "Font")->SetString(small ? kSmall : kBody);
    Entry(*button, "HighlightFont")->SetString(small ? kSmallHi : kBodyHi);
    Entry(*button, "Text")->SetString(caption);
    Entry(*button, "AlignmentX")->SetInteger(kCentre);
    Entry(*button, "AlignmentY")->SetInteger(kCentre);
}

void Slider(NSysScriptValue& menu, int32_t id, int32_t style, std::initializer_list<int32_t> rect)
{
    // Sliders are visible whatever the caller passes: a style of 0 does not hide one, as it does a
    // button.
    NSysScriptValue* slider = Control(menu, "Slider", id, kVisible | kTabStop | style, rect);
    NSysScriptValue* thumb = Element(*slider, "Thumb", "Image");
    Entry(*thumb, "Filename")->SetString("Gui\\Thumb.img");
    // Magenta is the colour key, so the thumb's corners let the track show through.
    Integers(*thumb, "TransparentColor", {255, 0, 255});
    Entry(*slider, "MinRange")->SetInteger(0);
    Entry(*slider, "MaxRange")->SetInteger(SampleMenus::kSliderMax);
    Entry(*slider, "PageSize")->SetInteger(16);
    SolidBackground(*slider, {40, 64, 88});
}

}  // namespace SampleMenuParts
