#pragma once

#include "Gfx/NGfxFont.h"
#include "Sys/NSysRef.h"

class NSysScriptValue;

// The normal and highlight fonts that a control's template names with "Font"
// and "HighlightFont", loaded through the global factory.
struct NGuiTemplateFonts {
    NSysRef<NGfxFont> font;
    NSysRef<NGfxFont> highlight;

    // "Font" is required; "HighlightFont" absent gives the font again. False
    // when "Font" is missing or not a string, or when a named font does not load.
    [[nodiscard]] bool Load(const NSysScriptValue& table);
};
