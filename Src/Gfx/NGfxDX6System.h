#pragma once

#include "Gfx/NGfxSystem.h"

// The display video system: one adapter (the SDL display, the primary
// display driver) with one 2D driver whose modes are the display's 16-bit
// modes in its layout. Its interfaces show pages in the main window.
class NGfxDX6System : public NGfxSystem {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxDX6System, NGfxSystem);

    // Starts the display layer; false when it cannot start.
    bool Init() override;
    NGfxInterface* CreateInterface(PlatMainWindow* window) override;
};
