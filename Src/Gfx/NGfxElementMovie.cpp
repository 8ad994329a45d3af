/*
 * Accepts a film template only if the base import succeeds and "Filename" is a string; the name
 * itself is not kept.
 */
#include "Gfx/NGfxElementMovie.h"

#include "Sys/NSysScriptValue.h"

bool NGfxElementMovie::Import(const NSysScriptValue* parameters)
{
    if (!NGfxElement::Import(parameters))
        return false;
    const NSysScriptValue* name = parameters->FindChild("Filename");
    return name && name->GetType() == NSysScriptValue::kString;
}
