/*
 * Builds script trees by appending children to a table and filling them in at once. The small
 * builders make named entries and lists, and the larger ones nest them into controls, elements and
 * backgrounds. Builders of elements hand back the innermost parameters table, so the caller adds
 * settings such as colours there and not on the window. The tree owns the entries; callers hold
 * plain pointers into it.
 */
#include "SamplePark/SampleScript.h"

#include "Sys/NSysScriptValue.h"

namespace SampleScript {

NSysScriptValue* Entry(NSysScriptValue& table, const char* name)
{
    NSysScriptValue* entry = table.AppendChild();
    entry->SetName(name);
    return entry;
}

NSysScriptValue* Table(NSysScriptValue& table, const char* name)
{
    NSysScriptValue* entry = Entry(table, name);
    entry->SetTable();
    return entry;
}

void Integers(NSysScriptValue& table, const char* name, std::initializer_list<int32_t> values)
{
    NSysScriptValue* entry = Table(table, name);
    for (int32_t value : values)
        entry->AppendChild()->SetInteger(value);
}

void Strings(NSysScriptValue& table, const char* name, std::initializer_list<const char*> values)
{
    NSysScriptValue* entry = Table(table, name);
    for (const char* value : values)
        entry->AppendChild()->SetString(value);
}

NSysScriptValue* Control(NSysScriptValue& dialog, const char* type, int32_t id, int32_t style,
                         std::initializer_list<int32_t> rect)
{
    NSysScriptValue* control = Table(dialog, type);
    Entry(*control, "ID")->SetInteger(id);
    Entry(*control, "Style")->SetInteger(style);
    Integers(*control, "Rect", rect);
    return control;
}

NSysScriptValue* Element(NSysScriptValue& table, const char* name, const char* type)
{
    NSysScriptValue* element = Table(table, name);
    // The two children have no names and are told apart by position, so the type must be appended
    // before its parameters.
    element->AppendChild()->SetString(type);
    NSysScriptValue* parameters = element->AppendChild();
    parameters->SetTable();
    return parameters;
}

NSysScriptValue* Background(NSysScriptValue& window, int32_t state, const char* type)
{
    // An existing table is reused, so a second call for another state adds a second entry beside
    // the first instead of a second table of the same name.
    NSysScriptValue* states = window.FindChild("BackgroundElement");
    if (!states)
        states = Table(window, "BackgroundElement");
    NSysScriptValue* entry = states->AppendChild();
    entry->SetTable();
    entry->AppendChild()->SetInteger(state);
    NSysScriptValue* definition = entry->AppendChild();
    definition->SetTable();
    definition->AppendChild()->SetString(type);
    NSysScriptValue* parameters = definition->AppendChild();
    parameters->SetTable();
    return parameters;
}

NSysScriptValue* SolidBackground(NSysScriptValue& window, std::initializer_list<int32_t> fill)
{
    NSysScriptValue* parameters = Background(window, kAllStates, "GuiSolidRectangle");
    Integers(*parameters, "FillColor", fill);
    return parameters;
}

void SeeThrough(NSysScriptValue& window)
{
    constexpr int32_t kTransparent = 0x20;
    Entry(window, "ExStyle")->SetInteger(kTransparent);
    // Adds a new table without looking for one, unlike Background, so it is meant for a window
    // that has no background entry yet.
    NSysScriptValue* none = Table(window, "BackgroundElement")->AppendChild();
    none->SetTable();
    none->AppendChild()->SetInteger(kAllStates);
    // The definition stays an empty table: the state is named, but no element type is given for
    // it.
    none->AppendChild()->SetTable();
}

void EditBackground(NSysScriptValue& edit)
{
    // The edit draws its text from its client origin, and the margin insets
    // the client area (one row up and down leaves the body font room in a
    // box 20 pixels high). The rectangle is drawn again over the client
    // area, border and all, so a border of its own would run under the
    // text: the border takes the fill's colour.
    NSysScriptValue* fill = SolidBackground(edit, {32, 32, 96});
    Integers(*fill, "FillBorderColor", {32, 32, 96});
    Integers(*fill, "InteriorMargin", {4, 1});
}

// Walks children in order and goes down into a table where it meets it, so {1, {2, 3}, 4} is
// visited as 1, 2, 3, 4. An empty table gives no visit, and neither does a child that is null.
void ForEachLeaf(const NSysScriptValue& table, const std::function<void(const NSysScriptValue&)>& visit)
{
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        const NSysScriptValue* child = table.ChildAt(i);
        if (!child)
            continue;
        if (child->GetType() == NSysScriptValue::kTable)
            ForEachLeaf(*child, visit);
        else
            visit(*child);
    }
}

}  // namespace SampleScript
