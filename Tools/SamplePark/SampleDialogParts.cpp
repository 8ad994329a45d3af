/*
 * Builds the script tables of dialogs and their controls, and checks a finished script tree for
 * mistakes in them. Dialog makes the section, and the table it returns is what Text, Picture and
 * FlatButton add their controls to. The two checks only read: CheckLabels searches whole sections
 * for labels of one faulty kind, while CheckSections takes a list of names and looks at each one's
 * attributes.
 */
#include "SamplePark/SampleDialogParts.h"

#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleScript.h"
#include "Sys/NSysScript.h"

namespace SampleDialogParts {

using namespace SampleScript;
using SampleMenuParts::kCentre;
using SampleMenuParts::kSmall;
using SampleMenuParts::kSmallHi;

// Rectangle and colour go into the "Attributes" subtable, not the section itself; CheckSections
// looks for "Style" in that same subtable.
NSysScriptValue* Dialog(NSysScriptValue& root, const char* section, std::initializer_list<int32_t> rect,
                        std::initializer_list<int32_t> fill)
{
    NSysScriptValue* dialog = Table(root, section);
    NSysScriptValue* attributes = Table(*dialog, "Attributes");
    Integers(*attributes, "Rect", rect);
    SolidBackground(*attributes, fill);
    return dialog;
}

void Text(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect, const char* font,
          const std::string& text, int32_t alignX)
{
    // Over the dialog's own colour, as the menus' labels are.
    SampleMenuParts::Label(dialog, id, style, rect, font, text.c_str(), alignX);
}

void Picture(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect,
             std::initializer_list<int32_t> fill, const std::string& text)
{
    NSysScriptValue* label = Control(dialog, "Static", id, style, rect);
    Entry(*label, "Font")->SetString(kSmall);
    Entry(*label, "Text")->SetString(text.c_str());
    Entry(*label, "AlignmentX")->SetInteger(kCentre);
    SolidBackground(*label, fill);
}

// Unlike Text and Picture it takes no style: the button carries kVisible itself.
void FlatButton(NSysScriptValue& dialog, int32_t id, std::initializer_list<int32_t> rect, const char* caption)
{
    NSysScriptValue* button = Control(dialog, "TextButton", id, kVisible, rect);
    // One colour row per state, and the row index is the state number given to Background. State 1
    // gets {110, 140, 180}, for instance. A new state needs both a row here and a higher loop
    // bound.
    const int32_t shades[4][3] = {{70, 90, 120}, {110, 140, 180}, {40, 50, 70}, {60, 60, 60}};
    for (int32_t state = 0; state < 4; ++state) {
        NSysScriptValue* fill = Background(*button, state, "GuiSolidRectangle");
        Integers(*fill, "FillColor", {shades[state][0], shades[state][1], shades[state][2]});
    }
    Entry(*button, "Font")->SetString(kSmall);
    Entry(*button, "HighlightFont")->SetString(kSmallHi);
    Entry(*button, "Text")->SetString(caption);
    Entry(*button, "AlignmentX")->SetInteger(kCentre);
    Entry(*button, "AlignmentY")->SetInteger(kCentre);
}

namespace {

constexpr int32_t kTransparent = 0x20;

bool PaintsBlack(const NSysScriptValue& control)
{
    const NSysScriptValue* text = control.FindChild("Text");
    if (!text || text->GetType() != NSysScriptValue::kString || control.FindChild("BackgroundElement"))
        return false;
    const NSysScriptValue* exStyle = control.FindChild("ExStyle");
    // A missing or non-integer ExStyle counts as not transparent. Only the one bit matters: 0x21
    // passes as transparent, 0x10 does not.
    return !exStyle || exStyle->GetType() != NSysScriptValue::kInteger || (exStyle->GetInteger() & kTransparent) == 0;
}

// Searches depth first and stops at the first hit. A Static that passes its own test is still
// searched inside, as is any other table.
bool HoldsBlackLabel(const NSysScriptValue& table)
{
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        const NSysScriptValue* child = table.ChildAt(i);
        if (!child || child->GetType() != NSysScriptValue::kTable)
            continue;
        if ((child->GetName() == "Static" && PaintsBlack(*child)) || HoldsBlackLabel(*child))
            return true;
    }
    return false;
}

}  // namespace

// Gives one line per section however many labels fail in it. Values directly under the root that
// are not tables are skipped.
std::vector<std::string> CheckLabels(const NSysScriptValue& root)
{
    std::vector<std::string> problems;
    for (int32_t i = 0; i < root.GetCount(); ++i) {
        const NSysScriptValue* section = root.ChildAt(i);
        if (section && section->GetType() == NSysScriptValue::kTable && HoldsBlackLabel(*section))
            problems.push_back(std::string("the section ") + static_cast<const char*>(section->GetName()) +
                               " has a label that paints its box black");
    }
    return problems;
}

std::vector<std::string> CheckSections(const NSysScriptValue& root, std::span<const char* const> sections)
{
    std::vector<std::string> problems;
    for (const char* section : sections) {
        const NSysScriptValue* dialog = root.FindChild(section);
        if (!dialog || dialog->GetType() != NSysScriptValue::kTable) {
            problems.push_back(std::string("the dialog ") + section + " is missing");
            continue;
        }
        const NSysScriptValue* attributes = dialog->FindChild("Attributes");
        // A dialog without attributes, without a style or with a style that is not an integer
        // counts as hidden, so only an integer with the kVisible bit set is reported.
        const NSysScriptValue* style = attributes ? attributes->FindChild("Style") : nullptr;
        if (style && style->GetType() == NSysScriptValue::kInteger && (style->GetInteger() & kVisible) != 0)
            problems.push_back(std::string("the dialog ") + section + " shows itself");
    }
    return problems;
}

}  // namespace SampleDialogParts
