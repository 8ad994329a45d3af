#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

class NSysScriptValue;

// Builders of dialog templates in a script tree, in the attribute names the
// GUI imports. Each appends to the table it is given and returns the entry
// it made.
namespace SampleScript {

constexpr int32_t kVisible = 0x10000000;
constexpr int32_t kTabStop = 0x10000;
// Every state of a window's background.
constexpr int32_t kAllStates = 4;

NSysScriptValue* Entry(NSysScriptValue& table, const char* name);
NSysScriptValue* Table(NSysScriptValue& table, const char* name);
void Integers(NSysScriptValue& table, const char* name, std::initializer_list<int32_t> values);
void Strings(NSysScriptValue& table, const char* name, std::initializer_list<const char*> values);
// A control of the type with its "ID", "Style" and "Rect".
NSysScriptValue* Control(NSysScriptValue& dialog, const char* type, int32_t id, int32_t style,
                         std::initializer_list<int32_t> rect);
// A named element entry {type, {parameters}}: the parameters table.
NSysScriptValue* Element(NSysScriptValue& table, const char* name, const char* type);
// One state's element {state, {type, {parameters}}} of the window's
// "BackgroundElement": the parameters table.
NSysScriptValue* Background(NSysScriptValue& window, int32_t state, const char* type);
// The background of every state filled with one colour: its parameters.
NSysScriptValue* SolidBackground(NSysScriptValue& window, std::initializer_list<int32_t> fill);
// No background of its own, not even the window's black fill, and marked
// see-through: the GUI paints what lies under the window first.
void SeeThrough(NSysScriptValue& window);
// An edit box's background: the text and the caret keep off its edges.
void EditBackground(NSysScriptValue& edit);

// Every value under table that is not a table itself, depth first: how the
// checks read what a section holds, however deep its controls nest.
void ForEachLeaf(const NSysScriptValue& table, const std::function<void(const NSysScriptValue&)>& visit);

}  // namespace SampleScript
