#pragma once

#include "Gfx/NGfxElement.h"

// The template form of a film element. Its "Filename" is required but no
// operation ever gives the element a film to play, so it holds none: it has
// no size, never asks for a repaint and draws nothing. Films are played
// through NGfxMovie directly.
class NGfxElementMovie : public NGfxElement {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxElementMovie, NGfxElement);

    // True when "Filename" is a string.
    bool Import(const NSysScriptValue* parameters) override;
    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
};
