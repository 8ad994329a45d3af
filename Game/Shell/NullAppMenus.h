#pragma once

#include "UI/AppMenus.h"

// The menus until the front end installs its own: nothing to show, the
// templates accepted as they are, never a game to load.
class NullAppMenus : public AppMenus {
public:
    bool LoadMenuIni() override { return true; }
    void DestroyAllMenus() override {}
    int32_t TakeLoadSlot() override { return -1; }
    void ApplyPreferences() override {}
    void ShowMenu(int32_t) override {}
    void InvalidateCurrent() override {}
};
