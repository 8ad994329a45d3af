#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class NSysScriptValue;

// The pieces the in-game dialogs of the park are made of: flat sections,
// labels, pictures that are coloured boxes with a short label, and small
// flat buttons.
namespace SampleDialogParts {

// A section of its own size and colour; no style, so that it stays hidden
// until the interface shows it.
NSysScriptValue* Dialog(NSysScriptValue& root, const char* section, std::initializer_list<int32_t> rect,
                        std::initializer_list<int32_t> fill);
void Text(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect, const char* font,
          const std::string& text, int32_t alignX = 0);
// A flat picture: a coloured box with a short label.
void Picture(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect,
             std::initializer_list<int32_t> fill, const std::string& text);
// A small flat button, shown: one colour per state.
void FlatButton(NSysScriptValue& dialog, int32_t id, std::initializer_list<int32_t> rect, const char* caption);

// One line per section holding a label that the GUI would fill black: a
// static with text, neither transparent nor with a background of its own.
std::vector<std::string> CheckLabels(const NSysScriptValue& root);

// One line per section that is missing, not a table, or shows itself.
std::vector<std::string> CheckSections(const NSysScriptValue& root, std::span<const char* const> sections);

}  // namespace SampleDialogParts
