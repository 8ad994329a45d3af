#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// The empty screen under the opening film of a new game: the game starts on
// the first frame after the film ends or is skipped.
class BlankScreen : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(BlankScreen, RufkinMenu);

    // Every frame while it shows: the window manager paints only what
    // changed, and this screen never changes.
    void Update() override;
};
