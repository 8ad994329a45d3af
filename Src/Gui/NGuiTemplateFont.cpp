/*
 * Reads a control's font names from its script table and loads them through the factory into
 * counted references.
 */
#include "Gui/NGuiTemplateFont.h"

#include "Gfx/NGfxFactory.h"
#include "Sys/NSysScriptValue.h"

namespace {

// Held by the reference; the loader's own count goes back to the factory.
NSysRef<NGfxFont> LoadFont(const NSysScriptValue& name)
{
    NGfxFactory* factory = NGfxFactory::Get();
    NGfxFont* loaded = factory ? factory->LoadFont(name.GetString(), nullptr) : nullptr;
    // The reference must exist before the factory's count is released, or the font could lose its
    // last holder.
    NSysRef<NGfxFont> font(loaded);
    if (loaded)
        factory->Release(loaded);
    return font;
}

}  // namespace

bool NGuiTemplateFonts::Load(const NSysScriptValue& table)
{
    const NSysScriptValue* name = table.FindChild("Font");
    if (!name || name->GetType() != NSysScriptValue::kString)
        return false;
    font = LoadFont(*name);
    if (!font)
        return false;
    // Set first, so an absent highlight name leaves the normal font in both places.
    highlight = font;
    const NSysScriptValue* highlightName = table.FindChild("HighlightFont");
    if (highlightName && highlightName->GetType() == NSysScriptValue::kString) {
        highlight = LoadFont(*highlightName);
        if (!highlight)
            return false;
    }
    return true;
}
